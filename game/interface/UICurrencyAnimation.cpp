/*
 * Builds one sequence in which the icon pulses and the amount's count start together, and kills it
 * when a new change or Stop comes.
 */
#include "game/interface/UICurrencyAnimation.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/To.h"
#include "engine/tween/TransformTweens.h"

namespace InGameUI {

// The casts keep the fraction: 250 of 1000 gives 0.25, where integer division would give 0. The
// share is not capped at 1.
float CurrencyFill(int amount, int capacity) {
  return capacity > 0 ? static_cast<float>(amount) / static_cast<float>(capacity) : 0.0f;
}

void CurrencyChangeAnimation::Play(const std::vector<engine::Transform*>& icons, int from, int to,
                                   std::function<void(int)> onStep, const engine::Object* owner) {
  Stop();
  const float pulse = from < to ? kGrowScale : kShrinkScale;
  _sequence = engine::tween::Sequence::Create();
  bool first = true;
  for (engine::Transform* icon : icons) {
    if (!icon) continue;
    // Made apart from the sequence when the pulse ends, so a later change
    // does not cut an icon's way back short.
    engine::tween::Tween grow = engine::tween::Scale(icon, pulse, kPulseSeconds).OnComplete([icon] {
      engine::tween::Scale(icon, 1.0f, kBackSeconds);
    });
    // The first icon opens the sequence and later ones join it, so they pulse at once, not in
    // turn.
    if (first)
      _sequence.Append(grow);
    else
      _sequence.Join(grow);
    first = false;
  }
  engine::tween::Tween count = engine::tween::Count(from, to, kCountSeconds, std::move(onStep), owner);
  // With no usable icon the count itself opens the sequence.
  if (first)
    _sequence.Append(count);
  else
    _sequence.Join(count);
}

void CurrencyChangeAnimation::Stop() {
  if (_sequence.IsActive()) _sequence.Kill();
}

}  // namespace InGameUI
