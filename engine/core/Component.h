// Components and their lifecycle.
//
// A component belongs to one GameObject, which owns it. The engine calls the
// lifecycle hooks below (see engine/README.md for the frame order):
//   Awake     once, when the component first becomes active (at creation, or
//             after its scene or template has been injected);
//   OnEnable  each time it becomes active and enabled;
//   Start     once, before its first Update;
//   Update / LateUpdate / FixedUpdate  every frame (fixed step) while active and enabled;
//   OnDisable each time it stops being active and enabled (also before destroy);
//   OnDestroy once, at the end of the frame in which it was destroyed (only if it awoke);
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit.
// A component that does not override Update, LateUpdate or FixedUpdate costs
// nothing per frame: the base hook takes it off the list the first time. The
// same holds for Start: once a class's base Start has run, its later
// components are never queued for the start pass (they count as started from
// their first OnEnable). So an override must not call the base hook.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
namespace di {
class Container;
}

// The per-frame lists an enabled component is on while its class overrides the hook.
enum class TickList : uint8_t { Update, LateUpdate, FixedUpdate };
inline constexpr int kTickListCount = 3;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool injected() const { return injected_; }

  // Shortcuts to the owning object's lookups.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Raised after OnDisable / after OnDestroy; used by what must end with the
  // component (tasks, routines, subscriptions).
  Event<>& onDisabled();
  Event<>& onDestroyed();

  // Runs the most-derived class's injection methods once.
  void InjectOnce(di::Container& container);

 protected:
  // Bits a component class sets in its constructor so that walks looking for
  // it skip objects that hold none (GameObject::MayHold). An object keeps the
  // bits of components it lost, so a set bit means "look", never "found".
  void AddLookupHints(uint8_t hints) { lookupHints_ |= hints; }

  virtual void Awake();
  virtual void OnEnable();
  virtual void Start();
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable();
  virtual void OnDestroy();
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Runtime;
  template <class T>
  friend T* ComponentCast(Component* c);

  // The base hook ran: neither this component nor later ones of its class
  // are called for it again.
  void ForgetHook(uint8_t bit);

  using Injector = void (*)(di::Container&, Component*);

  GameObject* gameObject_ = nullptr;
  Injector injector_ = nullptr;
  // Dense index of the class the component was made as (0: unknown).
  uint32_t typeIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool deferred_ = false;      // created inside a construction scope, not yet released
  bool injected_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  // Which per-frame hooks, and the once-hooks (detail::kStartBit and the
  // rest), the class really overrides (cleared by the base hooks).
  uint8_t tickMask_ = 0xFF;
  uint8_t lookupHints_ = 0;
  int32_t tickIndex_[kTickListCount] = {-1, -1, -1};
  int32_t startIndex_ = -1;
  struct Hooks {
    Event<> disabled;
    Event<> destroyed;
  };
  std::unique_ptr<Hooks> hooks_;
};

// A component written by the game. The name follows the platform's.
class MonoBehaviour : public Component {};

namespace detail {
// The two cache lines a lifecycle pass reads (its class table and its
// flags), asked for ahead: a big scene's components lie far apart.
inline void PrefetchComponent(const Component* c) {
  if (!c) return;
  Prefetch(c);
  Prefetch(reinterpret_cast<const char*>(c) + 64);
}
inline constexpr size_t kPrefetchAhead = 8;
uint32_t NextComponentTypeIndex();
// The hooks a new component of the class is listed for or called with: a
// class whose base hook ran once is not listed for that hook again, nor
// called with it. Bits 0-2 are the TickList values, bit 3 the start pass,
// bits 4-7 the hooks every component's life runs through.
inline constexpr uint8_t kStartBit = 1u << 3;
inline constexpr uint8_t kAwakeBit = 1u << 4;
inline constexpr uint8_t kEnableBit = 1u << 5;
inline constexpr uint8_t kDisableBit = 1u << 6;
inline constexpr uint8_t kDestroyBit = 1u << 7;
// Per made-as class: the hooks it was seen not to override. A class is the
// same in every process state, so this is never reset. Read inline by every
// new component.
inline std::vector<uint8_t> noTickMasks;
inline uint8_t TickMaskOf(uint32_t typeIndex) {
  constexpr uint8_t kAll = 0xFF;
  return typeIndex < noTickMasks.size() ? static_cast<uint8_t>(kAll & ~noTickMasks[typeIndex]) : kAll;
}
void ForgetTick(uint32_t typeIndex, uint8_t bit);
template <class T>
uint32_t ComponentTypeIndex() {
  static const uint32_t index = NextComponentTypeIndex();
  return index;
}
}  // namespace detail

// dynamic_cast<T*>, remembered per (made-as class, T): a failed dynamic_cast
// compares type names and dominated every frame's component lookups. The
// offset from Component to T is fixed for a most-derived class. Main thread
// only, like the rest of the object model.
namespace detail {
inline constexpr intptr_t kCastUnknown = std::numeric_limits<intptr_t>::min();
inline constexpr intptr_t kCastNone = kCastUnknown + 1;
// Per T, by made-as class: the offset to T, kCastNone or kCastUnknown.
// At namespace scope, so a lookup reads it without a guard.
template <class T>
inline std::vector<intptr_t> castOffsets;

// The first cast of a made-as class to T, and casts of unknown classes.
template <class T>
[[gnu::noinline]] T* ComponentCastSlow(Component* c, uint32_t i) {
  T* t = dynamic_cast<T*>(c);
  if (i == 0) return t;
  auto& offsets = castOffsets<T>;
  if (i >= offsets.size()) offsets.resize(i + 1, kCastUnknown);
  offsets[i] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kCastNone;
  return t;
}
}  // namespace detail

template <class T>
inline T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    const uint32_t i = c->typeIndex_;
    const auto& offsets = detail::castOffsets<T>;
    if (i != 0 && i < offsets.size()) {
      const intptr_t slot = offsets[i];
      if (slot == detail::kCastNone) return nullptr;
      if (slot != detail::kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot);
    }
    return detail::ComponentCastSlow<T>(c, i);
  }
}

}  // namespace engine
