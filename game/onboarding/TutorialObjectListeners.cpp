/*
 * Turns button clicks, panel broadcasts and ended constructions into one call, Notify, which asks
 * the bound TutorialObject to pass its step. The listeners make no step check of their own: they
 * report each matching action and the object drops it when its step is not active. Each keeps its
 * callback alive through a Subscription member, which Disable resets.
 */
#include "game/onboarding/TutorialObjectListeners.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/onboarding/TutorialObject.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace Global::Tutorial {

void TutorialObjectListenerBase::OnDestroyingHandler() { engine::GameObject::Destroy(this); }

void TutorialObjectListenerBase::Notify() {
  if (tutorialObject) tutorialObject->PassState();
}

void TutorialObjectButtonListener::ButtonPressed() { Notify(); }

void TutorialObjectButtonListener::Enable() {
  if (button) _click = button->onClick.Add([this] { ButtonPressed(); });
}

void TutorialObjectButtonListener::Disable() { _click.Reset(); }

void TutorialObjectListenerClickAttackButton::OnClickAttackButton() { Notify(); }

void TutorialObjectListenerClickAttackButton::Enable() {
  if (attackButton) _click = attackButton->onClick.Add([this] { OnClickAttackButton(); });
}

void TutorialObjectListenerClickAttackButton::Disable() { _click.Reset(); }

void TutorialObjectPanelListener::Construct(InVillage::UIButtonActionManager* actionManager) {
  if (!actionManager) return;
  // The flag picks the event once, at injection. The panel is compared on each broadcast instead,
  // because one event carries the values of different panels.
  engine::Event<InVillage::UIPanelEnum>& event =
      _onOpen ? actionManager->OnPanelOpenButtonClick : actionManager->OnPanelCloseButtonClick;
  _handler = event.Add([this](InVillage::UIPanelEnum panel) {
    if (panel == _panel) Notify();
  });
}

void TutorialObjectListenerFinishBarracksBuild::Construct(
    InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) {
  if (!inVillageBuildingsUpgradeAction) return;
  _handler = inVillageBuildingsUpgradeAction->OnBuildingBuildEndAction.Add(
      [this](Global::Data::BuildingCategory category, int type) {
        // Both must match: Army with type 1, or type 0 of another category, is ignored.
        if (category == Global::Data::BuildingCategory::Army && type == 0) Notify();
      });
}

}  // namespace Global::Tutorial
