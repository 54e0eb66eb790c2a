/*
 * Turns the primary pointer button into soldier requests, with one set of press state. HandleInput
 * records the start on the press, adds up holding time on the frames after it and settles the
 * press on release. The start position and the holding time, shared by the three handlers, decide
 * between tap, hold and drag.
 */
#include "game/battle/touchgrid/SingleSpawnInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/touchgrid/SoldierInputDataProvider.h"
#include "game/village/hubs/MapInputAction.h"

namespace WarZone {

namespace {
engine::Vector2 PointerPosition() {
  const engine::Vector3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}
}  // namespace

SingleSpawnInput::SingleSpawnInput(InVillage::MapInputAction& mapInputAction,
                                   SoldierInputDataProvider& inputDataProvider, float fixedDistanceTolerance,
                                   SpawnCallback trySpawnSoldier)
    : _fixedDistanceTolerance(fixedDistanceTolerance),
      _mapInputAction(&mapInputAction),
      _inputDataProvider(&inputDataProvider),
      _trySpawnSoldier(std::move(trySpawnSoldier)) {}

void SingleSpawnInput::HandleInput() {
  // The press's own frame only records where it began; holding counts from
  // the next frame.
  if (engine::Input::GetMouseButtonDown(0))
    OnInputDown();
  else if (engine::Input::GetMouseButton(0))
    OnInputHold();
  // Tested apart from the press, so a press and release reported in the same frame are both
  // handled and count as a tap.
  if (engine::Input::GetMouseButtonUp(0)) OnInputUp();
}

void SingleSpawnInput::OnInputDown() {
  _currentHoldingTime = 0;
  _downPos = PointerPosition();
}

void SingleSpawnInput::OnInputHold() {
  const engine::Vector2 position = PointerPosition();
  // Moving out of the tolerance pauses the hold; its times stay and go on when the pointer comes
  // back.
  if (engine::Vector2::Distance(position, _downPos) > _fixedDistanceTolerance) return;
  const SoldierInputData& data = _inputDataProvider->Data();
  const float dt = engine::Time::deltaTime();
  _currentHoldingTime += dt;
  if (_currentHoldingTime < data.holdTime) return;
  _currentSoldierSpawnTimeRate += dt;
  if (_currentSoldierSpawnTimeRate >= data.soldierSpawnTimeRate) {
    // With holdTime 0.5, an interval of 0.25 and frames of 0.125 s, the fourth hold frame reaches
    // holdTime and the fifth spawns, then every second frame after it.
    _currentSoldierSpawnTimeRate = 0;
    if (_trySpawnSoldier) _trySpawnSoldier(position);
  }
}

void SingleSpawnInput::OnInputUp() {
  // A release at or past holdTime ends a hold and asks for nothing more; only a shorter press can
  // be a tap.
  if (_currentHoldingTime >= _inputDataProvider->Data().holdTime) {
    ResetHoldState();
  } else {
    _upPos = PointerPosition();
    // A drag ends here without a request or an OnHoldInput raise. The next press overwrites the
    // start position and the holding time it leaves behind.
    if (engine::Vector2::Distance(_upPos, _downPos) > _fixedDistanceTolerance) return;
    if (_trySpawnSoldier) _trySpawnSoldier(_upPos);
  }
  ResetInputState();
  _mapInputAction->OnHoldInput.Invoke(true);
}

void SingleSpawnInput::ResetHoldState() {
  _currentHoldingTime = 0;
  _currentSoldierSpawnTimeRate = 0;
}

void SingleSpawnInput::ResetInputState() {
  _downPos = engine::Vector2{};
  _upPos = engine::Vector2{};
}

}  // namespace WarZone
