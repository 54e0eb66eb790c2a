// A data asset that wants to hear when the loading scene awakes and starts
// (ScriptableManagement calls it).
#pragma once

namespace Core {

class IScriptableInitializer {
 public:
  virtual ~IScriptableInitializer() = default;
  virtual void OnAwakeLoadingScene() = 0;
  virtual void OnStartLoadingScene() = 0;
};

}  // namespace Core
