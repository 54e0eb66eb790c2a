// Typed multicast callbacks: the engine's events and the game's callback fields.
//
// Handlers run in the order they were added. A handler may add or remove
// handlers (itself included) while being called: a raise walks the list as it
// was when the raise began, skips any entry removed meanwhile (so nothing
// removed, and perhaps freed, is called) and leaves what was added for the next
// raise. A handler may even destroy the object that owns the event; the raise
// then stops. An exception from a handler stops the raise and reaches the caller.
//
// Add hands back a Subscription: the handler stays while the subscription
// lives and goes with it (keep it in a field of whatever the handler reaches).
// It refers to its entry weakly, so it may outlive the event. Removal is O(1):
// a removed entry is skipped, and the list is compacted after a raise or once
// holes make up half of it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class HandlerList;

// What a subscription reaches of its entry.
struct HandlerSlot {
  HandlerList* list = nullptr;  // null once the event is gone
  bool removed = false;
};

class HandlerList {
 public:
  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  void Drop(HandlerSlot& s) {
    if (s.removed) return;
    s.removed = true;
    --live_;
    ++holes_;
    if (raising_ == 0 && holes_ * 2 >= count_) Compact();
  }

 protected:
  ~HandlerList() = default;
  virtual void Compact() = 0;

  size_t count_ = 0;  // entries in the list, holes included
  size_t live_ = 0;
  size_t holes_ = 0;
  int raising_ = 0;
};

}  // namespace detail

// One handler's place in an event; removes it when destroyed or reset.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::HandlerSlot> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      slot_ = std::move(other.slot_);
      other.slot_.reset();
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the handler now; nothing when it is already gone.
  void Reset() {
    std::weak_ptr<detail::HandlerSlot> weak = std::move(slot_);
    slot_.reset();
    // The lock keeps the entry alive while the list drops it.
    if (std::shared_ptr<detail::HandlerSlot> s = weak.lock())
      if (s->list) s->list->Drop(*s);
  }
  // Lets the handler live as long as the event itself (a component's handler
  // on its own event, a service's on one it outlives).
  void Release() { slot_.reset(); }
  // True while the handler is still in its event.
  bool active() const {
    std::shared_ptr<detail::HandlerSlot> s = slot_.lock();
    return s && s->list && !s->removed;
  }
  explicit operator bool() const { return active(); }

 private:
  std::weak_ptr<detail::HandlerSlot> slot_;
};

template <class... Args>
class Event final : private detail::HandlerList {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (Raise* r = top_; r; r = r->outer) r->dead = true;
    for (auto& e : entries_) e->list = nullptr;
  }

  // Adds a handler (none when empty); it stays while the result lives.
  Subscription Add(Function fn) {
    if (!fn) return {};
    auto entry = std::make_shared<Entry>();
    entry->list = this;
    entry->fn = std::move(fn);
    entries_.push_back(entry);
    ++count_;
    ++live_;
    return Subscription(std::weak_ptr<detail::HandlerSlot>(entry));
  }
  Subscription operator+=(Function fn) { return Add(std::move(fn)); }

  // Replaces every handler by this one (none when empty), like assigning a
  // field; the event owns it.
  void Set(Function fn) {
    Clear();
    Add(std::move(fn)).Release();
  }
  void Clear() {
    for (auto& e : entries_)
      if (!e->removed) {
        e->removed = true;
        --live_;
        ++holes_;
      }
    if (raising_ == 0) Compact();
  }

  bool empty() const { return live_ == 0; }
  explicit operator bool() const { return live_ != 0; }
  size_t size() const { return live_; }

  template <class... A>
  void Invoke(A&&... args) {
    if (live_ == 0) return;
    Raise raise{top_};
    top_ = &raise;
    ++raising_;
    struct Guard {
      Event* self;
      Raise* raise;
      ~Guard() {
        if (raise->dead) return;
        self->top_ = raise->outer;
        if (--self->raising_ == 0) self->Compact();
      }
    } guard{this, &raise};
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      // Entries stay put during a raise (an Add may move the vector, not them).
      Entry* e = entries_[i].get();
      if (e->removed) continue;
      e->fn(args...);
      if (raise.dead) return;
    }
  }
  template <class... A>
  void operator()(A&&... args) {
    Invoke(std::forward<A>(args)...);
  }

 private:
  struct Entry : detail::HandlerSlot {
    Function fn;
  };
  struct Raise {
    Raise* outer;
    bool dead = false;
  };

  // Entries are erased only when no raise is walking the list.
  // The removed entries are freed last: their handlers' captures may end
  // other subscriptions of this same event.
  void Compact() override {
    if (holes_ == 0) return;
    std::vector<std::shared_ptr<Entry>> gone;
    gone.reserve(holes_);
    size_t kept = 0;
    for (auto& e : entries_) {
      if (e->removed) {
        e->list = nullptr;
        gone.push_back(std::move(e));
      } else {
        if (&entries_[kept] != &e) entries_[kept] = std::move(e);
        ++kept;
      }
    }
    entries_.resize(kept);
    count_ = kept;
    holes_ = 0;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Raise* top_ = nullptr;
};

}  // namespace engine
