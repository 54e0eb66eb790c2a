// The generic tween: drives any value of one of the tweened kinds (float,
// Vector2, Vector3, Color, Quaternion) from what `getter` reads when the
// tween starts to `endValue`, writing through `setter`:
//
//   tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f);
//
// The kind comes from endValue (write 1.0f, not 1). Default ease OutQuad.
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

}  // namespace engine::tween
