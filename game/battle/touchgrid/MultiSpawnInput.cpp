/*
 * Turns each frame's touches into soldier requests, with one TouchData record per finger id.
 * HandleInput routes a touch by its phase: down creates the record, hold adds frame time to it and
 * may spawn, up removes it and may spawn for a tap. A hold or an up without a record is ignored,
 * so a touch counts only if its Began was handled here.
 */
#include "game/battle/touchgrid/MultiSpawnInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/touchgrid/SoldierInputDataProvider.h"
#include "game/village/hubs/MapInputAction.h"

namespace WarZone {

MultiSpawnInput::MultiSpawnInput(InVillage::MapInputAction& mapInputAction, SoldierInputDataProvider& inputDataProvider,
                                 float fixedDistanceTolerance, SpawnCallback trySpawnSoldier)
    : _fixedDistanceTolerance(fixedDistanceTolerance),
      _mapInputAction(&mapInputAction),
      _inputDataProvider(&inputDataProvider),
      _trySpawnSoldier(std::move(trySpawnSoldier)) {}

void MultiSpawnInput::HandleInput() {
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        OnTouchDown(touch);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        OnTouchHold(touch);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        OnTouchUp(touch);
        break;
    }
  }
}

void MultiSpawnInput::OnTouchDown(const engine::Touch& touch) {
  // A second Began for a finger still being followed changes nothing: try_emplace keeps the first
  // position and times.
  _activeTouches.try_emplace(touch.fingerId, TouchData{touch.position, 0, 0});
}

void MultiSpawnInput::OnTouchHold(const engine::Touch& touch) {
  auto it = _activeTouches.find(touch.fingerId);
  if (it == _activeTouches.end()) return;
  TouchData& finger = it->second;
  // Outside the tolerance the finger's times are paused, not cleared; they go on when it returns
  // near its down position.
  if (engine::Vector2::Distance(touch.position, finger.DownPosition) > _fixedDistanceTolerance) return;
  const SoldierInputData& data = _inputDataProvider->Data();
  const float dt = engine::Time::deltaTime();
  finger.CurrentHoldingTime += dt;
  if (finger.CurrentHoldingTime < data.holdTime) return;
  // The frame that reaches holdTime already counts towards the spawn interval. With holdTime 0.5,
  // an interval of 0.5 and frames of 0.25 s, the second hold frame makes it a hold and the third
  // spawns.
  finger.CurrentSpawnRate += dt;
  if (finger.CurrentSpawnRate >= data.soldierSpawnTimeRate) {
    // Time beyond the interval is dropped, so a long frame still gives one spawn per finger.
    finger.CurrentSpawnRate = 0;
    if (_trySpawnSoldier) _trySpawnSoldier(touch.position);
  }
}

void MultiSpawnInput::OnTouchUp(const engine::Touch& touch) {
  auto it = _activeTouches.find(touch.fingerId);
  if (it == _activeTouches.end()) return;
  const TouchData finger = it->second;
  // Forget the finger before calling out, so the callback sees it gone.
  _activeTouches.erase(it);
  if (finger.CurrentHoldingTime < _inputDataProvider->Data().holdTime &&
      engine::Vector2::Distance(touch.position, finger.DownPosition) <= _fixedDistanceTolerance && _trySpawnSoldier)
    _trySpawnSoldier(touch.position);
  // Raised for every finger that was followed, even when a drag asked for no soldier.
  _mapInputAction->OnHoldInput.Invoke(true);
}

}  // namespace WarZone
