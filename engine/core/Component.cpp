/*
 * Ties a component's state changes to the frame's passes: enabling and disabling go through
 * Lifecycle, and the destructor leaves Runtime's lists. Reaching a base hook shows that the class
 * does not override it, so the base hook does no game work but has its bit struck off, as
 * ForgetHook does for both this component and its class.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::Component() = default;

namespace detail {
// Counts from 1, because index 0 stands for an unknown class.
uint32_t NextComponentTypeIndex() {
  static uint32_t next = 0;
  return ++next;
}

void ForgetTick(uint32_t typeIndex, uint8_t bit) {
  if (typeIndex == 0) return;
  auto& masks = noTickMasks;
  // Index 5 grows the table to 6 slots; new slots are 0, meaning no hook is ruled out yet.
  if (typeIndex >= masks.size()) masks.resize(typeIndex + 1, 0);
  masks[typeIndex] |= bit;
}
}  // namespace detail

Component::~Component() {
  // The scope keeps plain pointers, so an unreleased component must clear its slot or Release
  // would touch freed memory.
  if (deferred_) ConstructionScope::Forget(this);
  // Normally already off every list; this covers objects freed without the
  // usual destroy path (a failed builder, engine teardown).
  if (Application* app = Application::TryCurrent()) {
    Runtime& rt = app->runtime();
    for (TickList list : {TickList::Update, TickList::LateUpdate, TickList::FixedUpdate})
      if (tickIndex_[static_cast<int>(list)] >= 0) rt.RemoveTick(this, list);
    if (startIndex_ >= 0) rt.RemoveStart(this);
  }
}

Transform* Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_->scene(); }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Only the flag changes in these states; no hook runs.
  if (deferred_ || destroyed_ || !gameObject_) return;
  if (value) {
    if (gameObject_->activeInHierarchy()) Lifecycle::Activate(this);
  } else if (enableCalled_) {
    Lifecycle::Disable(this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::ForgetHook(uint8_t bit) {
  tickMask_ &= static_cast<uint8_t>(~bit);
  detail::ForgetTick(typeIndex_, bit);
}

void Component::Awake() { ForgetHook(detail::kAwakeBit); }
void Component::OnEnable() { ForgetHook(detail::kEnableBit); }
void Component::Start() { ForgetHook(detail::kStartBit); }
void Component::OnDisable() { ForgetHook(detail::kDisableBit); }
void Component::OnDestroy() { ForgetHook(detail::kDestroyBit); }
void Component::Update() { Lifecycle::NoTick(this, TickList::Update); }
void Component::LateUpdate() { Lifecycle::NoTick(this, TickList::LateUpdate); }
void Component::FixedUpdate() { Lifecycle::NoTick(this, TickList::FixedUpdate); }

Event<>& Component::onDisabled() {
  if (!hooks_) hooks_ = std::make_unique<Hooks>();
  return hooks_->disabled;
}

Event<>& Component::onDestroyed() {
  if (!hooks_) hooks_ = std::make_unique<Hooks>();
  return hooks_->destroyed;
}

void Component::InjectOnce(di::Container& container) {
  if (injected_ || !injector_) return;
  // Set before the call, so an injector that throws or comes back here is not run twice.
  injected_ = true;
  injector_(container, this);
}

}  // namespace engine
