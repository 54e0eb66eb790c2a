/*
 * Moves a defence building's transform towards a given point and feeds its animator with the
 * attack state and a facing relative to the main camera. Animator and transform may both be null,
 * in which case the steps that need them are skipped.
 */
#include "game/village/buildings/DefenceBuildingAnimationController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace InVillage::Buildings {

DefenceBuildingAnimationController::DefenceBuildingAnimationController(engine::Animator* animator,
                                                                       engine::Transform* transform)
    : _animator(animator), _transform(transform) {
  if (auto* cam = engine::Camera::main()) _cameraTransform = cam->transform();
}

void DefenceBuildingAnimationController::SetDirection(engine::Vector3 direction, bool hasTarget, float duration,
                                                      bool fireAnimation) {
  // Points closer than 0.00001 units (1e-10 squared) count as the same, so repeated calls do not
  // start the tween again.
  if ((direction - _target).sqrMagnitude() >= 1e-10f) {
    _target = direction;
    if (_transform) engine::tween::Move(_transform, direction, duration);
  }
  if (hasTarget && fireAnimation && _animator) _animator->Play("AttackingLocomotion");
}

void DefenceBuildingAnimationController::LocomotionDirection() {
  if (!_animator || !_transform) return;
  // Asked each time: the camera taken at construction may have gone with its scene.
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  _cameraTransform = cam->transform();
  const engine::Vector3 p = _transform->position().normalized();
  // The share of the gap closed in this frame: a quarter of the damp time moves a value from 0 to
  // 0.25 of a target of 1. Clamping to 1 stops a long frame from overshooting.
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() / DirectionDampTime);
  auto damp = [&](const char* name, float target) {
    const float now = _animator->GetFloat(name);
    _animator->SetFloat(name, now + (target - now) * t);
  };
  damp(Zdirection, engine::Vector3::Dot(p, _cameraTransform->forward()));
  damp(Xdirection, engine::Vector3::Dot(p, _cameraTransform->right()));
}

void DefenceBuildingAnimationController::SetIsAttacking(bool isAttacking) {
  // Written only on a change, so calling it every frame is cheap.
  if (_animator && _animator->GetBool(IsAttacking) != isAttacking) _animator->SetBool(IsAttacking, isAttacking);
}

}  // namespace InVillage::Buildings
