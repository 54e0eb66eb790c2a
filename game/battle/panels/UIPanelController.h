// The win and lose panels: each shows its panel when chosen and leads back to
// the village behind the cloud curtain, once: a second click would load and
// build the village twice.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace Core {
class SceneLoader;
}

namespace WarZone {

class UIPanelController : public engine::MonoBehaviour {
 public:
  void Construct(Core::SceneLoader* loader) { sceneLoader = loader; }

  virtual void PanelActivator() = 0;
  virtual void BackToVillage() = 0;

  // Set on the scene.
  engine::GameObject* _panelReference = nullptr;

 protected:
  void ActivatePanel();
  void LoadVillageOnce();

  Core::SceneLoader* sceneLoader = nullptr;

 private:
  bool _isBackInProgress = false;
};

class UIWinPanelController final : public UIPanelController {
 public:
  void PanelActivator() override { ActivatePanel(); }
  void BackToVillage() override { LoadVillageOnce(); }
};

class UILosePanelController final : public UIPanelController {
 public:
  void PanelActivator() override { ActivatePanel(); }
  void BackToVillage() override { LoadVillageOnce(); }
};

}  // namespace WarZone
