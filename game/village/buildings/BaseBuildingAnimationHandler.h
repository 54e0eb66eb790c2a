// A defence's idle turning: while it has no target it turns its head now
// and then (after a random pause within the authored range) toward a random
// direction, each turn tweened over 1 s; after every frame the animator
// follows the head's direction. Scene variants derive from it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/village/buildings/DefenceBuildingAnimationController.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace InVillage::Buildings {

class BaseBuildingAnimationHandler : public engine::MonoBehaviour {
 public:
  BaseBuildingAnimationHandler();
  ~BaseBuildingAnimationHandler() override;

  void SetTarget(engine::Vector3 targetDirection, bool hasTarget, bool fireAnimation);
  void SetDirection(engine::Vector3 direction, float duration, bool fireAnimation);
  void CreateRandomTime();

  float RandomTime() const { return _randomTime; }
  DefenceBuildingAnimationController* AnimationController() const { return _animationController.get(); }

  // Authored; an empty look target is the component's own transform.
  engine::Animator* _animator = nullptr;
  engine::Transform* _transform = nullptr;
  float _maxWaitTime = 0;
  float _minWaitTime = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool _hasTarget = false;
  float _currentTime = 0;
  float _randomTime = 0;
  std::unique_ptr<DefenceBuildingAnimationController> _animationController;
};

}  // namespace InVillage::Buildings
