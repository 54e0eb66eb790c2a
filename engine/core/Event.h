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
// Entry and subscription point at each other (the event clears the link when
// it goes), so it may outlive the event. Removal is O(1): a removed entry is
// skipped, and the list is compacted after a raise or once holes make up half
// of it (inside a DeferCompaction, at its end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"

namespace engine {

class Subscription;

namespace detail {

class HandlerList;
template <class... Args>
class EventList;

// An entry of an event, as its subscription reaches it.
struct HandlerSlot {
  HandlerList* list = nullptr;
  Subscription* holder = nullptr;  // null once released or removed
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
    if (raising_ == 0 && holes_ >= live_) {
      if (deferred_ && !flushing_)
        Defer();
      else
        Compact();
    }
  }

  // While one lives, lists compact once at its end instead of at every
  // drop: when many objects go together, most of their lists go with them
  // and need no compaction at all. Nested ones wait for the outermost.
  class DeferCompaction {
   public:
    DeferCompaction() {
      if (!deferred_) deferred_ = &lists_;
    }
    ~DeferCompaction() {
      if (deferred_ != &lists_) return;
      // Compactions may free handlers that drop from other lists (at once
      // now) or free other lists (they leave this one).
      flushing_ = true;
      for (size_t i = 0; i < lists_.size(); ++i)
        if (HandlerList* l = lists_[i]) {
          l->deferredAt_ = -1;
          if (l->raising_ == 0) l->Compact();
        }
      flushing_ = false;
      deferred_ = nullptr;
    }
    DeferCompaction(const DeferCompaction&) = delete;
    DeferCompaction& operator=(const DeferCompaction&) = delete;

   private:
    std::vector<HandlerList*> lists_;
  };

 protected:
  ~HandlerList() {
    if (deferredAt_ >= 0) (*deferred_)[static_cast<size_t>(deferredAt_)] = nullptr;
  }
  virtual void Compact() = 0;

  // 32 bits each: a building holds a dozen or so events, mostly empty, and
  // their size is what a big scene's teardown reads.
  uint32_t live_ = 0;
  uint32_t holes_ = 0;  // removed entries still in the list
  uint32_t raising_ = 0;

 private:
  void Defer() {
    if (deferredAt_ >= 0) return;
    deferredAt_ = static_cast<int32_t>(deferred_->size());
    deferred_->push_back(this);
  }

  int32_t deferredAt_ = -1;  // its place in `deferred_`
  inline static thread_local std::vector<HandlerList*>* deferred_ = nullptr;
  inline static thread_local bool flushing_ = false;
};

}  // namespace detail

// One handler's place in an event; removes it when destroyed or reset.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept { Take(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the handler now; nothing when it is already gone.
  void Reset() {
    detail::HandlerSlot* s = slot_;
    if (!s) return;
    slot_ = nullptr;
    s->holder = nullptr;
    s->list->Drop(*s);  // may free the entry
  }
  // Lets the handler live as long as the event itself (a component's handler
  // on its own event, a service's on one it outlives).
  void Release() {
    if (slot_) slot_->holder = nullptr;
    slot_ = nullptr;
  }
  // True while the handler is still in its event.
  bool active() const { return slot_ != nullptr; }
  explicit operator bool() const { return active(); }

 private:
  template <class...>
  friend class detail::EventList;
// A handle that Add returns as a temporary is moved on, and the move re-points
// its entry; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
  explicit Subscription(detail::HandlerSlot* slot) : slot_(slot) { slot_->holder = this; }
#pragma GCC diagnostic pop
  void Take(Subscription& other) {
    slot_ = other.slot_;
    other.slot_ = nullptr;
    if (slot_) slot_->holder = this;
  }
  // The entry leaves its subscription (removed by the event, or the event goes).
  static void Unlink(detail::HandlerSlot& s) {
    if (s.holder) s.holder->slot_ = nullptr;
    s.holder = nullptr;
  }
  // Set while the entry is in a live event and not removed.
  detail::HandlerSlot* slot_ = nullptr;
};

namespace detail {

// An event's handlers and raises: made when its first handler comes, so an
// event nobody listens to is one pointer (a building holds fifteen, most of
// them never heard).
template <class... Args>
class EventList final : public HandlerList {
 public:
  using Function = std::function<void(Args...)>;

  EventList() = default;
  ~EventList() {
    for (Raise* r = top_; r; r = r->outer) r->dead = true;
    // Every subscription forgets its entry before any handler is freed: a
    // handler's capture may hold another subscription of this event. The
    // subscriptions lie in their owners, far apart: asked for first.
    for (Entry* e = head_; e; e = e->next)
      if (e->holder) Prefetch(e->holder);
    for (Entry* e = head_; e; e = e->next) Subscription::Unlink(*e);
    Entry* e = head_;
    head_ = tail_ = nullptr;
    while (e) {
      Entry* next = e->next;
      if (e != &inline_) delete e;
      e = next;
    }
  }

  Subscription Add(Function fn) {
    Entry* entry = inlineFree_ ? &inline_ : new Entry;
    inlineFree_ = false;
    entry->list = this;
    entry->fn = std::move(fn);
    if (tail_)
      tail_->next = entry;
    else
      head_ = entry;
    tail_ = entry;
    ++live_;
    return Subscription(entry);
  }

  void Clear() {
    for (Entry* e = head_; e; e = e->next)
      if (!e->removed) {
        Subscription::Unlink(*e);
        e->removed = true;
        --live_;
        ++holes_;
      }
    if (raising_ == 0) Compact();
  }

  size_t size() const { return live_; }

  template <class... A>
  void Invoke(A&&... args) {
    if (live_ == 0) return;
    Raise raise{top_};
    top_ = &raise;
    ++raising_;
    struct Guard {
      EventList* self;
      Raise* raise;
      ~Guard() {
        if (raise->dead) return;
        self->top_ = raise->outer;
        if (--self->raising_ == 0) self->Compact();
      }
    } guard{this, &raise};
    // Entries stay put during a raise; those added meanwhile come after
    // `last` and wait for the next one.
    Entry* const last = tail_;
    for (Entry* e = head_; e; e = e->next) {
      if (!e->removed) {
        e->fn(args...);
        if (raise.dead) return;
      }
      if (e == last) break;
    }
  }

 private:
  // Entries are linked in the order added; each past the inline one is an allocation.
  struct Entry : HandlerSlot {
    Function fn;
    Entry* next = nullptr;
  };
  struct Raise {
    Raise* outer;
    bool dead = false;
  };

  // Entries are unlinked only when no raise is walking the list.
  // The removed entries are freed last, once the list is whole again: their
  // handlers' captures may end other subscriptions of this same event (or
  // free the event itself, so nothing of it is read while they go).
  void Compact() override {
    if (holes_ == 0) return;
    Entry* gone = nullptr;
    Entry* kept = nullptr;
    for (Entry* e = head_; e;) {
      Entry* next = e->next;
      if (e->removed) {
        if (kept)
          kept->next = next;
        else
          head_ = next;
        e->next = gone;
        gone = e;
      } else {
        kept = e;
      }
      e = next;
    }
    tail_ = kept;
    holes_ = 0;
    // The inline entry's handler leaves it before anything is freed, and goes
    // last: once the list is settled, nothing of the event is read again.
    Function inlineHandler;
    for (Entry** link = &gone; *link; link = &(*link)->next)
      if (*link == &inline_) {
        *link = inline_.next;
        inlineHandler = std::move(inline_.fn);
        inline_.fn = nullptr;
        inline_.next = nullptr;
        inline_.holder = nullptr;
        inline_.removed = false;
        inlineFree_ = true;
        break;
      }
    while (gone) {
      Entry* next = gone->next;
      delete gone;
      gone = next;
    }
  }

  Entry* head_ = nullptr;
  Entry* tail_ = nullptr;
  Raise* top_ = nullptr;
  // Most events have one handler: the first lives in the list itself and
  // costs no allocation of its own.
  bool inlineFree_ = true;
  Entry inline_;
};

}  // namespace detail

template <class... Args>
class Event final {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // The list goes first (a raise in progress stops), then the field is clear.
  ~Event() { delete std::exchange(list_, nullptr); }

  // Adds a handler (none when empty); it stays while the result lives.
  Subscription Add(Function fn) {
    if (!fn) return {};
    if (!list_) list_ = new detail::EventList<Args...>;
    return list_->Add(std::move(fn));
  }
  Subscription operator+=(Function fn) { return Add(std::move(fn)); }

  // Replaces every handler by this one (none when empty), like assigning a
  // field; the event owns it.
  void Set(Function fn) {
    Clear();
    Add(std::move(fn)).Release();
  }
  void Clear() {
    if (list_) list_->Clear();
  }

  bool empty() const { return size() == 0; }
  explicit operator bool() const { return !empty(); }
  size_t size() const { return list_ ? list_->size() : 0; }

  template <class... A>
  void Invoke(A&&... args) {
    if (list_) list_->Invoke(std::forward<A>(args)...);
  }
  template <class... A>
  void operator()(A&&... args) {
    Invoke(std::forward<A>(args)...);
  }

 private:
  detail::EventList<Args...>* list_ = nullptr;
};

}  // namespace engine
