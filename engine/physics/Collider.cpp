/*
 * Keeps the collider in the current Application's registry while enabled; the destructor erases it
 * as well, so ray casts never meet a dangling pointer.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/ColliderRegistry.h"

namespace engine {

Collider::~Collider() {
  if (registry_) std::erase(registry_->colliders, this);
}

void Collider::OnEnable() {
  registry_ = &Application::Current().Service<ColliderRegistry>();
  registry_->colliders.push_back(this);
}

void Collider::OnDisable() {
  if (registry_) std::erase(registry_->colliders, this);
  registry_ = nullptr;
}

}  // namespace engine
