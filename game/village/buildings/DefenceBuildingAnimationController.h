// Turns a defence's head through its animator: the look target (an object
// whose position encodes the direction) is tweened to each new direction,
// and after every frame the animator's "ZDirection" and "XDirection" follow
// the target's direction against the main camera's forward and right.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace InVillage::Buildings {

class DefenceBuildingAnimationController {
 public:
  static constexpr const char* Zdirection = "ZDirection";
  static constexpr const char* Xdirection = "XDirection";
  static constexpr const char* IsAttacking = "IsAttacking";
  // The damping of the two direction floats, in seconds.
  static constexpr float DirectionDampTime = 0.1f;

  DefenceBuildingAnimationController(engine::Animator* animator, engine::Transform* transform);

  // Tweens the look target to a new direction; with both flags set also
  // plays "AttackingLocomotion".
  void SetDirection(engine::Vector3 direction, bool hasTarget, float duration, bool fireAnimation);
  void LocomotionDirection();
  void SetIsAttacking(bool isAttacking);

  engine::Vector3 Target() const { return _target; }

 private:
  engine::Animator* _animator;
  engine::Transform* _cameraTransform = nullptr;
  engine::Transform* _transform;
  engine::Vector3 _target;
};

}  // namespace InVillage::Buildings
