/*
 * Turns scene loads, timer callbacks and button presses into PrepareWarStatusEvent messages on the
 * event bus, where true marks a preparation count that has begun and false tells listeners that
 * the battle starts. While enabled it listens for loaded scenes, for the battle's state and for
 * requests for another village. The paths that end preparation dispose the counter before they
 * publish, while a victory or a new village request only disposes it.
 */
#include "game/battle/flow/PrepareWarController.h"

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/events/EventBusProvider.h"
#include "game/startup/SceneTransitionManager.h"

namespace WarZone {

void PrepareWarController::Construct(Core::SceneTransitionManager* sceneTransition) {
  _sceneTransition = sceneTransition;
}

void PrepareWarController::OnEnable() {
  _sceneLoadedHook = engine::SceneManager::sceneLoaded().Add(
      [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoadedHandler(scene, mode); });
  _inWarGameStateEventHandler = std::make_unique<Events::GenericEventHandler<Events::InWarGameStateEvent>>(
      [this](Events::InWarGameStateEvent& e) { Handler(e); });
  _nextVillageRequestEventHandler = std::make_unique<Events::GenericEventHandler<Events::NextVillageRequestEvent>>(
      [this](Events::NextVillageRequestEvent& e) { VillageRequestHandler(e); });
}

// The three subscriptions capture this, so they must be gone before the component is; OnEnable
// makes them anew.
void PrepareWarController::OnDisable() {
  _sceneLoadedHook.Reset();
  _inWarGameStateEventHandler.reset();
  _nextVillageRequestEventHandler.reset();
  DisposeCounter();
}

void PrepareWarController::OnSceneLoadedHandler(engine::Scene& scene, engine::LoadSceneMode) {
  // Every scene load arrives here, so other scenes are filtered out by name, and without a
  // transition there is no load type to read.
  if (scene.name() != kWarZoneSceneName || !_sceneTransition) return;
  const Core::LoadWarZoneType type = _sceneTransition->LoadWarZoneType;
  if (type == Core::LoadWarZoneType::War || type == Core::LoadWarZoneType::Revenge) PublishStart(false);
}

void PrepareWarController::OnTimerStart() { PublishStart(true); }

void PrepareWarController::OnTimerFinish() { PrepareFinish(); }

void PrepareWarController::PrepareFinish() {
  engine::Debug::Log("PrepareFinish");
  DisposeCounter();
  PublishStart(false);
}

void PrepareWarController::FirstSoldierSelect() { PrepareFinish(); }

void PrepareWarController::StartMatchFromUserChose() {
  DisposeCounter();
  PublishStart(false);
}

void PrepareWarController::Handler(Events::InWarGameStateEvent& e) {
  if (e.WarGameState() == WarGameState::Victory) DisposeCounter();
}

void PrepareWarController::VillageRequestHandler(Events::NextVillageRequestEvent&) { DisposeCounter(); }

void PrepareWarController::DisposeCounter() {
  // Several paths end the count, so a second call finds no counter and does nothing.
  if (!_timerPrepareCounter) return;
  _timerPrepareCounter->Dispose();
  _timerPrepareCounter.reset();
}

void PrepareWarController::PublishStart(bool isStart) {
  Events::EventBusProvider::Instance().Publish(Events::PrepareWarStatusEvent(isStart));
}

}  // namespace WarZone
