// The lifecycle transitions of components, in one place: what the engine does
// when a component is added, activated, enabled, disabled and destroyed, and
// the calls of its hooks. Engine-internal; game code does not use this header.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Object;

class Lifecycle {
 public:
  static void Added(Component* c);
  static void Activate(Component* c);    // the object became active in the hierarchy
  static void Deactivate(Component* c);  // it stopped being active
  static void Awake(Component* c);
  static void Enable(Component* c);
  static void Disable(Component* c);
  // Destroys objects (each with its subtree) and components at once, as one
  // set: OnDisable for every component of them all, then OnDestroy for every
  // one that awoke, and only then is any of their memory freed.
  static void DestroyNow(const std::vector<Object*>& targets);
  static void NoTick(Component* c, TickList list);
  static void ReleaseDeferred(Component* c);
  static void Safely(Component* c, void (*fn)(Component*));
  static void Focus(Component* c, bool hasFocus);
  static void Pause(Component* c, bool paused);
  static void Quit(Component* c);

 private:
  static void RunOnDestroy(Component* c);
};

}  // namespace engine
