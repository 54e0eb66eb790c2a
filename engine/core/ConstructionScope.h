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
  Scene* target() const { return target_; }

  // A recorded component freed before its release leaves every open scope
  // (its slot is cleared; the rest keep their order).
  static void Forget(const Component* c);

  // True while any scope of this thread lives, released or not: new objects
  // are packed then (ObjectMemory.h).
  static bool AnyOpen() { return innermost_ != nullptr; }

 private:
  friend class Lifecycle;
  // Plain pointers: a weak reference per component cost a shared count each,
  // and a freed one says so through Forget.
  std::vector<Component*> recorded_;
  Scene* target_;
  ConstructionScope* outer_;
  // Every scope still alive, released or not, innermost first.
  ConstructionScope* enclosing_;
  inline static thread_local ConstructionScope* innermost_ = nullptr;
  // The list of the last scope that went, kept for the next: a village
  // instantiates thousands of templates one after the other.
  inline static thread_local std::vector<Component*> spare_;
  bool released_ = false;
};

}  // namespace engine
