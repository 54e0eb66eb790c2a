// What a physics ray cast found: where, how far along the ray, and what.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
