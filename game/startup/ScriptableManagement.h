// The loading scene's registry of data assets. Those of its assets that are
// IScriptableInitializers are told, in array order, when the registry awakes
// and when it starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Assets.h"
#include "game/startup/IScriptableInitializer.h"

namespace Core {

class ScriptableManagement final : public engine::MonoBehaviour {
 public:
  // The first asset that is a T, or nullptr; `index` is not used.
  template <class T>
  T* GetScriptableData(int index) const {
    (void)index;
    for (engine::ScriptableObject* asset : scriptableObjects)
      if (T* typed = dynamic_cast<T*>(asset)) return typed;
    return nullptr;
  }

  // Authored.
  std::vector<engine::ScriptableObject*> scriptableObjects;

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<IScriptableInitializer*> _scriptableInitializers;
};

}  // namespace Core
