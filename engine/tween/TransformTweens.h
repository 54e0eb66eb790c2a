// Tweens of a Transform. Each is tied to the transform's object (it stops
// silently once the object is destroyed) and is found by
// KillTweensOf(transform). Moves, scales and rotations go from the value at
// the start (after any delay) to the one given, with OutQuad unless SetEase
// says otherwise; punches and shakes start out Linear, their own curve being
// the motion, and end exactly where they began.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// World position / local position.
Tween Move(Transform* transform, Vector3 to, float duration);
Tween MoveLocal(Transform* transform, Vector3 to, float duration);
// One axis of the world / local position; the other axes are left alone.
Tween MoveX(Transform* transform, float to, float duration);
Tween MoveY(Transform* transform, float to, float duration);
Tween MoveZ(Transform* transform, float to, float duration);
Tween MoveLocalX(Transform* transform, float to, float duration);
Tween MoveLocalY(Transform* transform, float to, float duration);
Tween MoveLocalZ(Transform* transform, float to, float duration);

// Local scale.
Tween Scale(Transform* transform, Vector3 to, float duration);
Tween Scale(Transform* transform, float uniform, float duration);

// To a world / local rotation, along the shortest arc.
Tween Rotate(Transform* transform, Quaternion to, float duration);
Tween RotateLocal(Transform* transform, Quaternion to, float duration);
// By Euler angles (degrees) about the transform's own axes, whole turns
// included (360 on z spins once round).
Tween RotateBy(Transform* transform, Vector3 eulerDegrees, float duration);

// Punches: out towards start + punch and back, swinging `vibrato` times
// (at least once) with shrinking swings; `elasticity` (0..1) is how far each
// swing after the first goes back past the start (0: only out and back).
// Rotation punches are in Euler degrees. Local position, scale, rotation.
Tween PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes: a zigzag through vibrato x duration points (at least 2) around the
// start, each turning back from the last by 180 degrees give or take up to
// `randomness` (0..180; 180 is fully random), never farther from the start
// than `strength` on any axis (an axis of strength 0 stays still); with
// `fadeOut` the swings die down to nothing towards the end. The points are
// drawn when the shake is made, from `random` (the process-wide
// Random::Source() when null). Local position; rotation in Euler degrees.
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomSource* random = nullptr);
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomSource* random = nullptr);
Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomSource* random = nullptr);
Tween ShakeRotation(Transform* transform, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomSource* random = nullptr);

}  // namespace engine::tween
