// The generic tween: drives any value of one of the tweened kinds (float,
// int, Vector2, Vector3, Color, Quaternion) from what `getter` reads when the
// tween starts to `endValue`, writing through `setter`:
//
//   tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f);
//
// The kind comes from endValue (1.0f tweens a float, 1 an int). An int goes
// through whole numbers: each step writes the nearest one to the eased value,
// the last exactly endValue. Default ease OutQuad.
// Quaternions go along the shortest arc (an overshooting ease is clamped).
// Give `owner` when the getter or setter reach into an object: the tween
// then ends with it (stops silently once it is destroyed) and
// KillTweensOf(owner) finds it.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {

template <detail::TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float duration, const Object* owner = nullptr) {
  if (!getter || !setter) throw ArgumentError("To needs a getter and a setter");
  detail::ValuePlugin<T> plugin{std::move(getter), std::move(setter), T{}, endValue};
  return detail::MakeTween(std::move(plugin), duration, owner, owner);
}

// A count: an int tween from `from` to `to` whose every step hands the
// current whole number to `onStep` (a counter's text, say).
inline Tween Count(int from, int to, float duration, std::function<void(int)> onStep, const Object* owner = nullptr) {
  if (!onStep) throw ArgumentError("Count needs a step callback");
  return To<int>([from] { return from; }, std::move(onStep), to, duration, owner);
}

}  // namespace engine::tween
