/*
 * Puts the spotlight on the first soldier button and turns each soldier click into a passed step.
 * Construct subscribes to the soldier and game-state events, OnEnable to the tutorial's finish,
 * and OnDisable drops all three. Start begins a routine that waits for the deploy bar to be
 * filled, unless the panel is already gone or there is no step left.
 */
#include "game/onboarding/TutorialManagementWarZone.h"

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialOverlayAccess.h"

namespace Global::Tutorial {

void TutorialManagementWarZone::Construct(WarZone::WarZoneSoldierInputActionManager* actionManager,
                                          WarZone::WarZoneFinishController* finishController,
                                          Global::Data::GameDataContainer* gameDataContainer) {
  if (!gameDataContainer || !gameDataContainer->gameTestSettings || !gameDataContainer->gameTestSettings->Tutorial())
    RemovePanel();
  _soldierInputActionManager = actionManager;
  _finishController = finishController;
  if (_soldierInputActionManager)
    _soldierSent = _soldierInputActionManager->OnClickSoldierButton().Add([this](Global::Data::BarracksSoldier) {
      if (tutorialDataProvider) tutorialDataProvider->PassState();
    });
  // The state's value is not looked at: whichever change the controller reports removes the panel.
  if (_finishController)
    _battleEnd = _finishController->AddOnGameStateChangedAction([this](WarZone::WarGameState) { RemovePanel(); });
}

void TutorialManagementWarZone::OnEnable() {
  if (tutorialDataProvider)
    _tutorialFinished = tutorialDataProvider->OnTutorialFinished().Add([this] { RemovePanel(); });
}

// The soldier and game-state subscriptions come from Construct, so once dropped here they return
// only with another Construct call; OnEnable renews the finish one.
void TutorialManagementWarZone::OnDisable() {
  _tutorialFinished.Reset();
  _soldierSent.Reset();
  _battleEnd.Reset();
}

void TutorialManagementWarZone::RemovePanel() {
  // Construct, Start and two events can each ask for the removal; the flag lets only the first
  // through, so the panel is not destroyed a second time through an old pointer.
  if (_panelRemoved) return;
  _panelRemoved = true;
  if (mainPanel) engine::GameObject::Destroy(mainPanel);
}

void TutorialManagementWarZone::Start() {
  if (_panelRemoved || !tutorialDataProvider) return;
  // Past the list there is no step to show: as good as finished.
  if (tutorialDataProvider->TutorialFinished() || !tutorialDataProvider->GetActiveState()) {
    RemovePanel();
    return;
  }
  _search = engine::StartRoutine(this, FindFirstSoldier());
}

// Polls every 0.1 s with no limit: a bar that is unset or empty keeps it waiting, and one that
// already has a button is served without a wait. Leaving the loop proves there is a child, which
// PlaceOnFirstSoldier needs for its GetChild(0).
engine::Routine TutorialManagementWarZone::FindFirstSoldier() {
  while (!soldiersContent || soldiersContent->childCount() == 0) co_await engine::WaitForSeconds(_waitReFindTime);
  PlaceOnFirstSoldier();
}

void TutorialManagementWarZone::PlaceOnFirstSoldier() {
  engine::Transform* first = soldiersContent->GetChild(0);
  engine::ui::RectTransform* target = first->AsRect();
  engine::Sprite* mask = nullptr;
  // Index 4 needs at least five children, so the count is tested before GetChild. With fewer, or
  // with no image on that child, the mask stays null.
  engine::ui::Image* image = first->childCount() > kMaskImageChild
                                 ? first->GetChild(kMaskImageChild)->gameObject()->GetComponent<engine::ui::Image>()
                                 : nullptr;
  if (image)
    mask = image->sprite;
  else
    engine::Debug::LogWarning("The first soldier button has no picture at child 4; the spotlight is a plain rectangle");
  // Called with or without a picture, so the button gets its spotlight either way.
  OverlaySetMaskItems(target, mask, size, offset, true);
}

}  // namespace Global::Tutorial
