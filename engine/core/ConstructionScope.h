// While a construction scope is open, components added to new objects do not
// awake yet: the scope records them. Release() injects them with a container
// (when one is given) and then awakes and enables them, in creation order.
// Scene loads and template instantiation open one; a scope opened inside
// another hands its components to the outer one, which releases them all.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
namespace di {
class Container;
}

class ConstructionScope {
 public:
  // `target`: the scene that receives new root objects (nullptr: keep the current one).
  explicit ConstructionScope(Scene* target = nullptr);
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

  void Release(di::Container* container);
  const std::vector<WeakRef<Component>>& recorded() const { return recorded_; }
  Scene* target() const { return target_; }

 private:
  friend class Lifecycle;
  std::vector<WeakRef<Component>> recorded_;
  Scene* target_;
  ConstructionScope* outer_;
  bool released_ = false;
};

}  // namespace engine
