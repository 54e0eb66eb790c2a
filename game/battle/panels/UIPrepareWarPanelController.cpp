/*
 * Runs the preparation panel's buttons and its visibility. While enabled it listens for the status
 * event, which switches the panel object on or off. Next starts a task that goes on after the
 * click returns, so a flag keeps out a second run and a token tied to this component's destruction
 * guards its members. The other two actions hand over to the scene loader and the win-lose panels.
 */
#include "game/battle/panels/UIPrepareWarPanelController.h"

#include <exception>
#include <string>

#include "engine/async/DestroyToken.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/battle/panels/UIWinLosePanelProvider.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/transition/CloudTransition.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/startup/SceneLoader.h"

namespace WarZone {

void UIPrepareWarPanelController::Construct(PlayFabSystems::Matchmaker* matchmakerService,
                                            Core::SceneLoader* sceneLoaderService,
                                            UIWinLosePanelProvider* uiWinLosePanelManagerBase,
                                            Core::CloudTransition* cloudTransition) {
  matchmaker = matchmakerService;
  sceneLoader = sceneLoaderService;
  _uiWinLosePanelManagerBase = uiWinLosePanelManagerBase;
  _cloudTransition = cloudTransition;
}

void UIPrepareWarPanelController::OnEnable() {
  _statusEvent = std::make_unique<Events::GenericEventHandler<Events::PrepareWarStatusEvent>>(
      [this](Events::PrepareWarStatusEvent& e) { Handle(e); });
}

// The handler's callback captures this, so it is held only while the component is enabled.
void UIPrepareWarPanelController::OnDisable() { _statusEvent.reset(); }

void UIPrepareWarPanelController::Handle(Events::PrepareWarStatusEvent& e) {
  if (panelPrepare) panelPrepare->SetActive(e.IsStart);
}

void UIPrepareWarPanelController::Next() {
  if (isNextInProgress) return;
  // Set before the task starts; only RunNext clears it, at its end.
  isNextInProgress = true;
  RunNext().Forget();
}

engine::Task<> UIPrepareWarPanelController::RunNext() {
  // The battle reload destroys this component; nothing of it is touched
  // after that.
  const engine::CancellationToken alive = engine::GetCancellationTokenOnDestroy(this);
  Events::EventBusProvider::Instance().Publish(Events::NextVillageRequestEvent());
  // Only a scene load begun during the opponent load cancels: taken once the
  // curtain is shut.
  engine::CancellationToken loads;
  // The failure is noted here and dealt with after the catch, where cancellation can be told from
  // a real error.
  bool failed = false;
  std::string failure;
  try {
    if (_cloudTransition) co_await _cloudTransition->BringClouds();
    // The matchmaker is read from a member next, so a component destroyed behind the curtain has
    // to stop here.
    if (alive.IsCancellationRequested()) co_return;
    loads = Core::SceneLoader::LoaderTokenSource.Token();
    if (matchmaker) co_await matchmaker->LoadOpponentData();
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  // Repeated after the catch because an exception may also arrive once the component is gone, and
  // the code below reads members.
  if (alive.IsCancellationRequested()) co_return;
  const bool cancelled = loads.IsCancellationRequested();
  if (failed && !cancelled) engine::Debug::LogError("UIPrepareWarPanelController: Next failed: " + failure, this);
  if (!cancelled) {
    if (sceneLoader) sceneLoader->LoadWarZoneScene();
    // Needs only a static constant, so it works even if the load has just destroyed the component.
    engine::Debug::Log(kNextLogLine);
    if (alive.IsCancellationRequested()) co_return;
  }
  // A cancelled run ends here too, so Next can be pressed again while the component lives.
  isNextInProgress = false;
}

void UIPrepareWarPanelController::BackToVillage() {
  if (isBackInProgress || !sceneLoader) return;
  isBackInProgress = true;
  sceneLoader->LoadInVillageScene(true).Forget();
}

void UIPrepareWarPanelController::SurrenderButtonClick() {
  if (!_uiWinLosePanelManagerBase) return;
  Events::WinLoseGameEndedEvent ended;
  _uiWinLosePanelManagerBase->GameEndedEventHandle(ended);
}

}  // namespace WarZone
