// The simple village panels: each opens and closes by its own value on the
// button-action hub and never calls another panel. A panel shows on an open
// broadcast of its value (after OnOpenPanel, which runs while it is still
// hidden) and hides on a close of its value; other values leave it as it is.
// The component stops listening when disabled, so it sits on an object that
// stays enabled while its `panel` is hidden.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace engine {
class GameObject;
}

namespace InVillage {
class UIButtonActionManager;
}

namespace InGameUI {

class UIPanelActivateControllerBase : public engine::MonoBehaviour {
 public:
  // The injection method of every derived panel.
  void BaseConstruct(InVillage::UIButtonActionManager* actionManager);

  // Raises a close of this panel's value; the panel hides through the broadcast.
  void ClosePanel();
  bool IsShown() const;

  // Authored.
  InVillage::UIPanelEnum panelType = InVillage::UIPanelEnum::None;
  engine::GameObject* panel = nullptr;

 protected:
  void OnDisable() override;
  virtual void OnOpenPanel() = 0;
  virtual void OnClosePanel() = 0;

  InVillage::UIButtonActionManager* _actionManager = nullptr;

 private:
  void OnPanelOpenButtonClickHandler(InVillage::UIPanelEnum type);
  void OnPanelCloseButtonClickHandler(InVillage::UIPanelEnum type);

  std::vector<engine::Subscription> _subscriptions;
};

// A base panel configured in the scene: onOpen and onClose are the actions
// wired to other objects.
class UIPanelActivateController final : public UIPanelActivateControllerBase {
 public:
  engine::Event<> onOpen;
  engine::Event<> onClose;

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;
};

}  // namespace InGameUI
