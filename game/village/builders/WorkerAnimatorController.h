// Drives a builder's animator: walking or hammering, and the facing floats
// "XDirection"/"ZDirection" toward the building it hammers, or else toward
// where its agent steers, turned by the template's `angle`.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace InVillage {

class WorkerAnimatorController : public engine::MonoBehaviour {
 public:
  inline static const std::string IsWalking = "IsWalking";
  inline static const std::string XDirection = "XDirection";
  inline static const std::string ZDirection = "ZDirection";
  // Drives the hammering animation.
  inline static const std::string IsAttacking = "IsAttacking";

  void BuildAnimation();
  void MoveAnimation();
  void UpdateTarget(engine::Transform* target);
  // The transform it faces while hammering; nullptr once its object is gone.
  engine::Transform* Target() const;
  bool IsBuilding() const { return _isBuilding; }

  // Authored.
  engine::Animator* animator = nullptr;
  engine::NavMeshAgent* navMeshAgent = nullptr;
  // Degrees.
  int angle = 0;

 protected:
  void FixedUpdate() override;

 private:
  engine::Transform* _target = nullptr;
  // The target's object, so a building destroyed meanwhile is not touched.
  engine::WeakRef<engine::GameObject> _targetObject;
  bool _isBuilding = false;
};

}  // namespace InVillage
