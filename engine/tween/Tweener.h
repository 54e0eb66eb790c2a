// A tween of one value (engine use): the core's playhead, eased, drives a
// plugin that reads the start value when the tween starts and writes the
// value for an eased share. ValuePlugin goes from the start value to an end
// value through a getter and a setter; the shortcuts add plugins of their own
// (punches, shakes, rotations by angles).
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween::detail {

class TweenerBase : public TweenCore {
 public:
  explicit TweenerBase(double duration) { SetDuration(duration); }

 protected:
  void Render(double, double to, bool, bool) override { Apply(Evaluate(ease, static_cast<float>(to))); }
  virtual void Apply(float eased) = 0;
};

template <class Plugin>
class Tweener final : public TweenerBase {
 public:
  Tweener(Plugin plugin, double duration) : TweenerBase(duration), plugin_(std::move(plugin)) {}

  void Release() override {
    TweenCore::Release();
    plugin_ = Plugin{};
  }

 protected:
  void Startup() override { plugin_.Startup(); }
  void Apply(float eased) override { plugin_.Apply(eased); }

 private:
  Plugin plugin_;
};

// Unclamped, so that overshooting curves (Back, Elastic) overshoot the value.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
// Whole numbers land on the nearest one; in double, so that large counts stay exact.
inline int Interpolate(int a, int b, float t) {
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Interpolate(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Rotations stay on the arc between the two (an overshoot is clamped).
inline Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return Quaternion::Slerp(a, b, t);
}

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

template <class T>
struct ValuePlugin {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{};
  T end{};
  void Startup() { start = getter(); }
  void Apply(float eased) { setter(Interpolate(start, end, eased)); }
};

// Registers a new tween with the current Application's manager.
template <class Plugin>
Tween MakeTween(Plugin plugin, float duration, const void* target, const Object* lifetime, Ease ease = kDefaultEase) {
  auto core = std::make_shared<Tweener<Plugin>>(std::move(plugin), duration);
  core->ease = ease;
  core->SetTarget(target, lifetime);
  TweenManager::Current().Add(core);
  return Tween(std::move(core));
}

}  // namespace engine::tween::detail
