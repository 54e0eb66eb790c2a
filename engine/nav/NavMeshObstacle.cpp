/*
 * Lists the obstacle in the current Application's registry while it is enabled, and derives its
 * world box from the transform on each call; the destructor also erases it, so no dangling pointer
 * stays listed.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshRegistry.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
  if (registry_) std::erase(registry_->obstacles, this);
}

Bounds NavMeshObstacle::worldBounds() const { return Bounds::OfLocalBox(*transform(), center, size); }

void NavMeshObstacle::OnEnable() {
  registry_ = &Application::Current().Service<NavMeshRegistry>();
  registry_->obstacles.push_back(this);
}

void NavMeshObstacle::OnDisable() {
  if (registry_) std::erase(registry_->obstacles, this);
  registry_ = nullptr;
}

}  // namespace engine
