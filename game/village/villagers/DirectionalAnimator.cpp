/*
 * Turns an agent's facing into animator parameters on every fixed step, measured against the main
 * camera; without an animator or camera the step is skipped.
 */
#include "game/village/villagers/DirectionalAnimator.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

namespace VillagerSystems {

void DirectionalAnimator::Start() {
  if (_animator) _animator->SetFloat(Run, 0);
}

void DirectionalAnimator::FixedUpdate() {
  if (!_animator) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 seen = camera->transform()->InverseTransformDirection(transform()->forward());
  engine::Vector2 ground{seen.x, seen.z};
  const float length = ground.magnitude();
  // A facing straight along the camera's vertical axis has no ground part, so zero is used instead
  // of dividing by it. With seen.x 0.3 and seen.z 0.4 the length is 0.5, giving DirectionX 0.8 and
  // DirectionZ 0.6.
  ground = length > 0.00001f ? ground / length : engine::Vector2{0, 0};
  // The animator reads the axes crossed: its DirectionX follows the depth.
  _animator->SetFloat(DirectionX, ground.y);
  _animator->SetFloat(DirectionZ, ground.x);
  if (_agent) _animator->SetFloat(Idle, _agent->remainingDistance() <= _agent->stoppingDistance ? 1.0f : 0.0f);
}

void DirectionalAnimator::Handle(Events::VillagersHomecomingEvent) {
  if (_animator) _animator->SetFloat(Run, 1);
}

}  // namespace VillagerSystems
