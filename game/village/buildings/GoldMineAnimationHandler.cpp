/*
 * Drives the body's endless scale pulse: Start and later enables both lead to Pulse, whose guard
 * keeps a second sequence from running on the same transform.
 */
#include "game/village/buildings/GoldMineAnimationHandler.h"

#include "engine/tween/TransformTweens.h"

namespace InVillage::Buildings {

void GoldMineAnimationHandler::Start() { Pulse(); }

void GoldMineAnimationHandler::OnEnable() {
  if (started()) Pulse();
}

void GoldMineAnimationHandler::OnDisable() { _sequence.Kill(); }

void GoldMineAnimationHandler::Pulse() {
  if (!_bodyTransform || _sequence.IsActive()) return;
  namespace tw = engine::tween;
  _sequence = tw::Sequence::Create();
  // One pass lasts 0.5 + 0.5 + 0.5 + 1.5 = 3 seconds. The backward pass begins with the rest, so
  // two rests meet and the body stays still for 3 seconds.
  _sequence.Append(tw::Scale(_bodyTransform, engine::Vector3{1.1f, 1.1f, 1.1f}, 0.5f))
      .Append(tw::Scale(_bodyTransform, engine::Vector3{0.9f, 0.9f, 0.9f}, 0.5f))
      .Append(tw::Scale(_bodyTransform, engine::Vector3{1, 1, 1}, 0.5f))
      .AppendInterval(1.5f)
      .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

}  // namespace InVillage::Buildings
