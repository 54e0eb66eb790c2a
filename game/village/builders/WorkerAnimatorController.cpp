/*
 * BuildAnimation and MoveAnimation choose the mode, and FixedUpdate then turns the matching aim
 * point into the two facing floats. UpdateTarget may be called in either mode, but its target is
 * used only while hammering.
 */
#include "game/village/builders/WorkerAnimatorController.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"

namespace InVillage {

void WorkerAnimatorController::BuildAnimation() {
  _isBuilding = true;
  if (!animator) return;
  animator->SetBool(IsWalking, false);
  animator->SetBool(IsAttacking, true);
}

void WorkerAnimatorController::MoveAnimation() {
  _isBuilding = false;
  if (!animator) return;
  animator->SetBool(IsWalking, true);
  animator->SetBool(IsAttacking, false);
}

void WorkerAnimatorController::UpdateTarget(engine::Transform* target) {
  _target = target;
  _targetObject = target ? target->gameObject() : nullptr;
}

// The weak reference to the object vouches for the raw transform pointer.
engine::Transform* WorkerAnimatorController::Target() const { return _targetObject.alive() ? _target : nullptr; }

void WorkerAnimatorController::FixedUpdate() {
  if (!animator) return;
  engine::Vector3 toward;
  if (_isBuilding) {
    engine::Transform* target = Target();
    if (!target) return;
    toward = target->position();
  } else {
    if (!navMeshAgent) return;
    toward = navMeshAgent->steeringTarget();
  }
  engine::Vector3 d = toward - transform()->position();
  const float length = d.magnitude();
  // Standing on the aim point gives a zero direction instead of a division by zero.
  d = length > 0.00001f ? d / length : engine::Vector3::zero();
  const float radians = static_cast<float>(angle) * 0.017453292f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // With angle 45, a direction of (0.707, 0, 0.707) gives X = 1 and Z = 0, so a ground diagonal
  // becomes a pure animator axis.
  animator->SetFloat(XDirection, d.x * c + d.z * s);
  animator->SetFloat(ZDirection, d.z * c - d.x * s);
}

}  // namespace InVillage
