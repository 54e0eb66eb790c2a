// The change animation both currency displays play: the icons pulse (to 1.3
// on a gain, to 0.8 on a loss, over 0.8 s, each then back to 1 over 0.2 s)
// while the amount counts from the old value to the new one over 1 s. A new
// change replaces the one still running, which stops where it is; the
// animation also stops with its holder.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace InGameUI {

// The share of the capacity an amount fills; none when there is no capacity.
float CurrencyFill(int amount, int capacity);

class CurrencyChangeAnimation {
 public:
  static constexpr float kGrowScale = 1.3f;
  static constexpr float kShrinkScale = 0.8f;
  static constexpr float kPulseSeconds = 0.8f;
  static constexpr float kBackSeconds = 0.2f;
  static constexpr float kCountSeconds = 1.0f;

  CurrencyChangeAnimation() = default;
  CurrencyChangeAnimation(const CurrencyChangeAnimation&) = delete;
  CurrencyChangeAnimation& operator=(const CurrencyChangeAnimation&) = delete;
  ~CurrencyChangeAnimation() { Stop(); }

  // Stops the running one, then plays the change; `onStep` gets every value
  // counted. The count ends with `owner` (the display) when it is destroyed.
  void Play(const std::vector<engine::Transform*>& icons, int from, int to, std::function<void(int)> onStep,
            const engine::Object* owner);
  void Stop();
  bool IsPlaying() const { return _sequence.IsPlaying(); }

 private:
  engine::tween::Sequence _sequence;
};

}  // namespace InGameUI
