/*
 * Builds the tweens that move, scale, rotate, punch and shake a Transform. Each entry point
 * rejects a null transform, packs the motion into a plugin and hands it to detail::MakeTween, with
 * the transform as target and its game object as lifetime. Plain moves, scales and rotations go
 * through Value, a getter and setter pair running to an end value. Punches, shakes and RotateBy
 * instead capture the start once in Startup, then write start combined with an offset on each
 * Apply, so nothing accumulates from frame to frame.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace engine::tween {
namespace {

// Has to run before anything reads t->gameObject(), which dereferences the pointer.
Transform* Check(Transform* t) {
  if (!t) throw ArgumentError("A transform tween needs a transform");
  return t;
}

// Dereferences t for its game object, so callers run Check first.
template <class T>
Tween Value(Transform* t, std::function<T()> get, std::function<void(T)> set, T to, float duration,
            Ease ease = kDefaultEase) {
  detail::ValuePlugin<T> plugin{std::move(get), std::move(set), T{}, to};
  return detail::MakeTween(std::move(plugin), duration, t, t->gameObject(), ease);
}

Tween Axis(Transform* t, int axis, bool local, float to, float duration) {
  Check(t);
  auto get = [t, axis, local] {
    Vector3 p = local ? t->localPosition() : t->position();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  // Reads the whole vector again on each write and replaces one component, so a MoveX and a MoveY
  // can run on the same transform without undoing each other.
  auto set = [t, axis, local](float v) {
    Vector3 p = local ? t->localPosition() : t->position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    if (local)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
  };
  return Value<float>(t, get, set, to, duration);
}

// Where punches and shakes put their offset.
enum class Channel { Position, Scale, Rotation };

// Set writes an absolute value built from the captured start, so Capture must come first, and
// other writes to the same channel are overwritten while the tween runs. A second punch that
// begins mid-swing takes the displaced value as its rest.
struct OffsetTarget {
  Transform* t = nullptr;
  Channel channel = Channel::Position;
  Vector3 startVector;
  Quaternion startRotation;

  void Capture() {
    if (channel == Channel::Position) startVector = t->localPosition();
    if (channel == Channel::Scale) startVector = t->localScale();
    if (channel == Channel::Rotation) startRotation = t->localRotation();
  }
  void Set(Vector3 offset) {
    switch (channel) {
      case Channel::Position:
        t->setLocalPosition(startVector + offset);
        break;
      case Channel::Scale:
        t->setLocalScale(startVector + offset);
        break;
      case Channel::Rotation:
        // Back at rest the rotation is the start one exactly, not a product.
        t->setLocalRotation(offset == Vector3::zero() ? startRotation : startRotation * Quaternion::Euler(offset));
        break;
    }
  }
};

// The punch's share of its vector at progress e: half waves of shrinking
// height, the first one out, each later one `elasticity` as high on the other side.
float PunchShare(float e, int vibrato, float elasticity) {
  // The negated test also sends a NaN to rest. An ease that overshoots past 0 or 1 gives no offset
  // either.
  if (!(e > 0) || e >= 1) return 0;
  const int waves = std::max(1, vibrato);
  // With vibrato 4, elasticity 0.5 and e 0.375, phase is 1.5 and k is 1: height is 0.5 x (1 - 1/4)
  // = 0.375, the sign is negative and the sine is at its peak, so the share is -0.375.
  const double phase = static_cast<double>(e) * waves;
  const int k = static_cast<int>(std::floor(phase));
  if (k >= waves) return 0;
  // Elasticity leaves wave 0 alone. At elasticity 0 the later waves are flat, so with vibrato 10
  // the motion is over after the first tenth of the progress.
  const double height = (k == 0 ? 1.0 : Mathf::Clamp01(elasticity)) * (1.0 - static_cast<double>(k) / waves);
  const double sign = (k & 1) ? -1.0 : 1.0;
  return static_cast<float>(sign * height * std::sin(Mathf::PI * (phase - k)));
}

struct PunchPlugin {
  OffsetTarget target;
  Vector3 punch;
  int vibrato = 10;
  float elasticity = 1;
  void Startup() { target.Capture(); }
  void Apply(float e) { target.Set(punch * PunchShare(e, vibrato, elasticity)); }
};

// The points are fixed when the tween is made, so each loop or restart retraces the same path.
struct ShakePlugin {
  OffsetTarget target;
  std::vector<Vector3> points;  // offsets; the first and the last are zero
  void Startup() { target.Capture(); }
  void Apply(float e) {
    // Needs at least one point, or the subtraction wraps round; ShakePoints returns three or more.
    const size_t segments = points.size() - 1;
    if (!(e > 0) || e >= 1 || segments == 0) {
      target.Set(Vector3::zero());
      return;
    }
    // With 5 points there are 4 segments: e 0.625 gives s 2.5, so k is 2 and the offset lies
    // halfway between points 2 and 3. The min keeps k + 1 inside the vector.
    const double s = static_cast<double>(e) * static_cast<double>(segments);
    const size_t k = std::min(static_cast<size_t>(s), segments - 1);
    target.Set(Vector3::LerpUnclamped(points[k], points[k + 1], static_cast<float>(s - static_cast<double>(k))));
  }
};

// Rounding in a rotation can push a component just past 1, which would carry the shake beyond its
// strength.
Vector3 Clamp1(Vector3 v) {
  return {Mathf::Clamp(v.x, -1.0f, 1.0f), Mathf::Clamp(v.y, -1.0f, 1.0f), Mathf::Clamp(v.z, -1.0f, 1.0f)};
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere. The max keeps
// a rounding error from giving sqrt a negative number.
Vector3 RandomUnit(RandomSource& rng) {
  const float z = rng.Range(-1.0f, 1.0f);
  const float phi = rng.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Unit directions in the space of the axes that shake, each turned back from
// the one before by 180 degrees give or take up to `randomness`.
class Zigzag {
 public:
  // Keeps a reference to rng, so the source must outlive this object. Only axes with a strength
  // other than 0 are recorded, and their count picks the case in Next.
  Zigzag(Vector3 strength, float randomness, RandomSource& rng) : randomness_(randomness), rng_(rng) {
    const float s[3] = {strength.x, strength.y, strength.z};
    for (int i = 0; i < 3; ++i)
      if (s[i] != 0) axes_[dims_++] = i;
  }
  Vector3 Next() {
    // Drawn on each call, even where the case below ignores it, so skipping the draw would change
    // the points a seeded source yields.
    const float turn = first_ ? rng_.Range(0.0f, 360.0f) : 180.0f + rng_.Range(-randomness_, randomness_);
    switch (dims_) {
      case 1:
        // One axis can only flip sides, so randomness has no effect here.
        sign_ = first_ ? (rng_.Range(0, 2) == 0 ? 1.0f : -1.0f) : -sign_;
        dir_ = Along(0, sign_);
        break;
      case 2:
        // From 30 degrees, a draw of 40 makes the turn 220 and the new angle 250: straight back
        // (210) plus 40.
        angle_ += turn;
        dir_ = Along(0, std::cos(angle_ * Mathf::Deg2Rad)) + Along(1, std::sin(angle_ * Mathf::Deg2Rad));
        break;
      case 3:
        if (first_) {
          dir_ = RandomUnit(rng_);
        } else {
          // The cross product is perpendicular to dir_, so turning -dir_ about it tilts it by the
          // full drawn angle.
          Vector3 axis = Vector3::Cross(dir_, RandomUnit(rng_));
          // A random direction almost parallel to dir_ leaves a cross product too short to
          // normalize; a fixed axis well away from dir_ replaces it.
          if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(dir_, std::fabs(dir_.x) < 0.9f ? Vector3::right() : Vector3::up());
          dir_ = Clamp1(Quaternion::AngleAxis(turn - 180.0f, axis.normalized()) * -dir_);
        }
        break;
      default:
        dir_ = Vector3::zero();
    }
    first_ = false;
    return dir_;
  }

 private:
  // i counts the shaking axes, not x, y, z: with strength (1, 0, 1), Along(1, v) sets z.
  Vector3 Along(int i, float v) const {
    Vector3 out;
    (axes_[i] == 0 ? out.x : axes_[i] == 1 ? out.y : out.z) = v;
    return out;
  }

  float randomness_;
  RandomSource& rng_;
  int axes_[3] = {0, 0, 0};
  int dims_ = 0;
  bool first_ = true;
  float sign_ = 1;
  float angle_ = 0;
  Vector3 dir_;
};

std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                 RandomSource& rng) {
  strength = {std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)};
  const double wanted = std::max(0.0, static_cast<double>(vibrato) * std::max(0.0f, duration));
  // Two segments leave one inner point, the least that moves at all. The cap bounds both the
  // memory and the conversion to int.
  const int segments = std::max(2, static_cast<int>(std::min(wanted, 100000.0)));
  Zigzag zigzag(strength, Mathf::Clamp(randomness, 0.0f, 180.0f), rng);
  std::vector<Vector3> points(static_cast<size_t>(segments) + 1);
  // Skips the first and last points, which stay at rest.
  for (int k = 1; k < segments; ++k) {
    // With 5 segments the four inner points get 1, 0.75, 0.5 and 0.25.
    const float fade = fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments - 1) : 1.0f;
    points[static_cast<size_t>(k)] = Vector3::Scale(zigzag.Next(), strength) * fade;
  }
  return points;
}

Tween Punch(Transform* t, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
  Check(t);
  PunchPlugin plugin{OffsetTarget{t, channel, {}, {}}, punch, vibrato, elasticity};
  return detail::MakeTween(std::move(plugin), duration, t, t->gameObject(), Ease::Linear);
}

Tween Shake(Transform* t, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut, RandomSource* random) {
  Check(t);
  // The source is used only during this call and the plugin keeps just the points, so a caller's
  // source need not outlive the tween.
  RandomSource& rng = random ? *random : Random::Source();
  ShakePlugin plugin{OffsetTarget{t, channel, {}, {}},
                     ShakePoints(duration, strength, vibrato, randomness, fadeOut, rng)};
  return detail::MakeTween(std::move(plugin), duration, t, t->gameObject(), Ease::Linear);
}

// Scales the angles before building the quaternion: 360 on z is 180 at e 0.5, a real spin, whereas
// interpolating between the two end rotations would find them the same and stand still.
struct RotateByPlugin {
  Transform* t = nullptr;
  Vector3 by;
  Quaternion start;
  void Startup() { start = t->localRotation(); }
  void Apply(float e) { t->setLocalRotation(start * Quaternion::Euler(by * e)); }
};

}  // namespace

Tween Move(Transform* t, Vector3 to, float duration) {
  Check(t);
  return Value<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, to, duration);
}

Tween MoveLocal(Transform* t, Vector3 to, float duration) {
  Check(t);
  return Value<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, to, duration);
}

Tween MoveX(Transform* t, float to, float duration) { return Axis(t, 0, false, to, duration); }
Tween MoveY(Transform* t, float to, float duration) { return Axis(t, 1, false, to, duration); }
Tween MoveZ(Transform* t, float to, float duration) { return Axis(t, 2, false, to, duration); }
Tween MoveLocalX(Transform* t, float to, float duration) { return Axis(t, 0, true, to, duration); }
Tween MoveLocalY(Transform* t, float to, float duration) { return Axis(t, 1, true, to, duration); }
Tween MoveLocalZ(Transform* t, float to, float duration) { return Axis(t, 2, true, to, duration); }

Tween Scale(Transform* t, Vector3 to, float duration) {
  Check(t);
  return Value<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, to, duration);
}

Tween Scale(Transform* t, float uniform, float duration) {
  return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}

// Takes the shortest arc, so it turns by at most 180 degrees; RotateBy is the one for longer
// turns.
Tween Rotate(Transform* t, Quaternion to, float duration) {
  Check(t);
  return Value<Quaternion>(
      t, [t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); }, to, duration);
}

Tween RotateLocal(Transform* t, Quaternion to, float duration) {
  Check(t);
  return Value<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->setLocalRotation(q); }, to, duration);
}

Tween RotateBy(Transform* t, Vector3 eulerDegrees, float duration) {
  Check(t);
  return detail::MakeTween(RotateByPlugin{t, eulerDegrees, {}}, duration, t, t->gameObject());
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                    RandomSource* random) {
  return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut, random);
}

// The single strength goes to all three axes; use the Vector3 overload to hold an axis still.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    RandomSource* random) {
  return Shake(t, Channel::Position, duration, {strength, strength, strength}, vibrato, randomness, fadeOut, random);
}

Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                    RandomSource* random) {
  return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut, random);
}

Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    RandomSource* random) {
  return Shake(t, Channel::Rotation, duration, {strength, strength, strength}, vibrato, randomness, fadeOut, random);
}

}  // namespace engine::tween
