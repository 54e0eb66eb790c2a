// The action listeners of the onboarding: each watches one game action and
// tells its TutorialObject, which passes the state only while its own step
// is active. The base calls Enable() when the component is enabled and
// Disable() when it is disabled.
//
// The five hub listeners subscribe at injection and let go when disabled;
// their Enable() does nothing, so one that was disabled once stays deaf.
// They belong on objects that stay enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BuildingCategory.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace engine::ui {
class Button;
}
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class UIButtonActionManager;
}  // namespace InVillage

namespace Global::Tutorial {

class TutorialObject;

class TutorialObjectListenerBase : public engine::MonoBehaviour {
 public:
  // Removes this listener (bindable to an interface event).
  void OnDestroyingHandler();

  TutorialObject* tutorialObject = nullptr;

 protected:
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }
  void Notify();
};

// Any click of `button`.
class TutorialObjectButtonListener : public TutorialObjectListenerBase {
 public:
  void ButtonPressed();

  engine::ui::Button* button = nullptr;

 protected:
  void Enable() override;
  void Disable() override;

 private:
  engine::Subscription _click;
};

// Any click of `attackButton`.
class TutorialObjectListenerClickAttackButton : public TutorialObjectListenerBase {
 public:
  void OnClickAttackButton();

  engine::ui::Button* attackButton = nullptr;

 protected:
  void Enable() override;
  void Disable() override;

 private:
  engine::Subscription _click;
};

// A panel broadcast of one value on the button-action hub: the opening (or
// closing) of `Panel`.
class TutorialObjectPanelListener : public TutorialObjectListenerBase {
 public:
  void Construct(InVillage::UIButtonActionManager* actionManager);

 protected:
  TutorialObjectPanelListener(InVillage::UIPanelEnum panel, bool onOpen) : _panel(panel), _onOpen(onOpen) {}
  void Enable() override {}
  void Disable() override { _handler.Reset(); }

 private:
  InVillage::UIPanelEnum _panel;
  bool _onOpen;
  engine::Subscription _handler;
};

class TutorialObjectListenerOpenShop final : public TutorialObjectPanelListener {
 public:
  TutorialObjectListenerOpenShop() : TutorialObjectPanelListener(InVillage::UIPanelEnum::Shop, true) {}
};

// The Shop closes: a build button closes it when the player picks a building.
class TutorialObjectListenerClickBarracksBuildButton final : public TutorialObjectPanelListener {
 public:
  TutorialObjectListenerClickBarracksBuildButton() : TutorialObjectPanelListener(InVillage::UIPanelEnum::Shop, false) {}
};

class TutorialObjectListenerClickDeckButton final : public TutorialObjectPanelListener {
 public:
  TutorialObjectListenerClickDeckButton() : TutorialObjectPanelListener(InVillage::UIPanelEnum::Deck, true) {}
};

class TutorialObjectListenerCloseDeckPanel final : public TutorialObjectPanelListener {
 public:
  TutorialObjectListenerCloseDeckPanel() : TutorialObjectPanelListener(InVillage::UIPanelEnum::Deck, false) {}
};

// A barracks construction ended (Army 0).
class TutorialObjectListenerFinishBarracksBuild final : public TutorialObjectListenerBase {
 public:
  void Construct(InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction);

 protected:
  void Enable() override {}
  void Disable() override { _handler.Reset(); }

 private:
  engine::Subscription _handler;
};

}  // namespace Global::Tutorial
