// Typed multicast callbacks: the engine's events and the game's callback fields.
//
// Handlers run in the order they were added. A handler may add or remove
// handlers (itself included) while being called: a raise walks the list as it
// was when the raise began, skips any entry removed meanwhile (so nothing
// removed, and perhaps freed, is called) and leaves what was added for the next
// raise. A handler may even destroy the object that owns the event; the raise
// then stops. An exception from a handler stops the raise and reaches the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (Raise* r = raising_; r; r = r->outer) r->dead = true;
  }

  // Adds a handler; `owner` lets RemoveOwner drop every handler of one object.
  HandlerId Add(Function fn, const void* owner = nullptr) {
    if (!fn) return 0;
    HandlerId id = ++lastId_;
    entries_.push_back(std::make_unique<Entry>(Entry{id, owner, std::move(fn), false}));
    ++live_;
    return id;
  }
  HandlerId operator+=(Function fn) { return Add(std::move(fn)); }

  // Removes one handler; false when it is not (or no longer) there.
  bool Remove(HandlerId id) {
    for (auto& e : entries_)
      if (e->id == id && !e->removed) {
        Drop(*e);
        Settle();
        return true;
      }
    return false;
  }
  void operator-=(HandlerId id) { Remove(id); }

  // Removes every handler added with this owner.
  void RemoveOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : entries_)
      if (e->owner == owner && !e->removed) Drop(*e);
    Settle();
  }

  // Replaces every handler by this one (none when empty), like assigning a field.
  void Set(Function fn) {
    Clear();
    Add(std::move(fn));
  }
  void Clear() {
    for (auto& e : entries_)
      if (!e->removed) Drop(*e);
    Settle();
  }

  bool empty() const { return live_ == 0; }
  explicit operator bool() const { return live_ != 0; }
  size_t size() const { return live_; }

  template <class... A>
  void Invoke(A&&... args) {
    if (live_ == 0) return;
    Raise raise{raising_};
    raising_ = &raise;
    struct Guard {
      Event* self;
      Raise* raise;
      ~Guard() {
        if (raise->dead) return;
        self->raising_ = raise->outer;
        if (!self->raising_ && self->pendingErase_) self->Compact();
      }
    } guard{this, &raise};
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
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
  struct Entry {
    HandlerId id;
    const void* owner;
    Function fn;
    bool removed;
  };
  struct Raise {
    Raise* outer;
    bool dead = false;
  };

  void Drop(Entry& e) {
    e.removed = true;
    --live_;
    pendingErase_ = true;
  }
  // Entries are erased only when no raise is walking the list.
  void Settle() {
    if (!raising_ && pendingErase_) Compact();
  }
  void Compact() {
    pendingErase_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  HandlerId lastId_ = 0;
  size_t live_ = 0;
  Raise* raising_ = nullptr;
  bool pendingErase_ = false;
};

}  // namespace engine
