// The colliders of one Application that ray casts test: those whose object is
// active and that are enabled, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Application.h"

namespace engine {

class Collider;

class ColliderRegistry : public ApplicationService {
 public:
  std::vector<Collider*> colliders;
};

}  // namespace engine
