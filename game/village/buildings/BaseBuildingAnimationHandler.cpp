/*
 * Turns a defence's head through one animation controller, fed either by the idle timer in Update
 * or by outside calls to SetTarget and SetDirection. _hasTarget decides between them: while it is
 * set the idle timer stands still, and it goes on from the same count afterwards.
 */
#include "game/village/buildings/BaseBuildingAnimationHandler.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace InVillage::Buildings {

BaseBuildingAnimationHandler::BaseBuildingAnimationHandler() = default;
BaseBuildingAnimationHandler::~BaseBuildingAnimationHandler() = default;

void BaseBuildingAnimationHandler::Awake() {
  if (!_transform) _transform = transform();
  _animationController = std::make_unique<DefenceBuildingAnimationController>(_animator, _transform);
}

// Without this first draw the pause would be 0 and the head would turn on the first frame.
void BaseBuildingAnimationHandler::Start() { CreateRandomTime(); }

void BaseBuildingAnimationHandler::CreateRandomTime() {
  _randomTime = engine::Random::Range(_minWaitTime, _maxWaitTime);
}

void BaseBuildingAnimationHandler::Update() {
  if (_hasTarget) return;
  _currentTime += engine::Time::deltaTime();
  if (_currentTime < _randomTime) return;
  _currentTime = 0;
  CreateRandomTime();
  const float angle = engine::Random::Range(0.0f, 360.0f) * 0.017453292f;
  const float length = engine::Random::Range(1.0f, 2.0f);
  // Only the angle survives normalizing: 90 degrees gives about (0, 0, 1) whatever length was
  // drawn.
  const engine::Vector3 direction = engine::Vector3{length * std::cos(angle), 0, length * std::sin(angle)}.normalized();
  _animationController->SetDirection(direction, _hasTarget, 1.0f, false);
}

void BaseBuildingAnimationHandler::LateUpdate() { _animationController->LocomotionDirection(); }

void BaseBuildingAnimationHandler::SetTarget(engine::Vector3 targetDirection, bool hasTarget, bool fireAnimation) {
  // Stored even before Awake has made the controller, so idle turning respects it from the start.
  _hasTarget = hasTarget;
  if (_animationController) _animationController->SetDirection(targetDirection, hasTarget, 0.2f, fireAnimation);
}

void BaseBuildingAnimationHandler::SetDirection(engine::Vector3 direction, float duration, bool fireAnimation) {
  if (_animationController) _animationController->SetDirection(direction, _hasTarget, duration, fireAnimation);
}

}  // namespace InVillage::Buildings
