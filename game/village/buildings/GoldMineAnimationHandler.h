// Makes the gold mine's body pulse: a scale sequence (1.1, 0.9, 1, then a
// rest) repeated without end, every second pass backwards. It runs from the
// component's start (and again after each re-enable) until it is disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace InVillage::Buildings {

class GoldMineAnimationHandler : public engine::MonoBehaviour {
 public:
  bool IsPulsing() const { return _sequence.IsActive(); }

  // Authored.
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::Transform* _bodyTransform = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulse();

  engine::tween::Sequence _sequence;
};

}  // namespace InVillage::Buildings
