// The event bus: handlers subscribe per exact event type and are called
// synchronously, in subscription order, by Publish.
//
// A handler may subscribe or unsubscribe handlers of the type being published
// (itself included): the publish walks the list as it was when it began,
// skips entries removed meanwhile (nothing removed is called, so a handler may
// even destroy another) and leaves what was added for the next publish. An
// exception from a handler stops the publish and reaches the publisher.
//
// Lists are indexed by a small per-type integer; a publish allocates nothing.
// The process-wide instance is EventBusProvider::Instance().
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/events/IEventHandler.h"

namespace Events {

namespace detail {
size_t NextEventTypeId();

template <class T>
size_t EventTypeId() {
  static const size_t id = NextEventTypeId();
  return id;
}
}  // namespace detail

class EventBus {
 public:
  EventBus();
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Appends the handler; a handler subscribed twice is called twice.
  template <BusEvent T>
  void Subscribe(IEventHandler<T>* handler) {
    if (!handler) return;
    ListFor<T>(true)->entries.push_back({handler, false});
  }

  // Removes the first live entry of this handler; nothing when there is none.
  template <BusEvent T>
  void UnSubscribe(IEventHandler<T>* handler) {
    HandlerList<T>* list = ListFor<T>(false);
    if (!list) return;
    for (auto& entry : list->entries) {
      if (entry.handler == handler && !entry.removed) {
        entry.removed = true;
        list->pendingErase = true;
        if (list->publishing == 0) list->Compact();
        return;
      }
    }
  }

  // A value event: each handler gets its own copy.
  template <BusEvent T>
  requires IsValueEvent<T>
  void Publish(const T& e) { Walk<T>(e); }
  // A reference event: every handler gets this same object.
  template <BusEvent T>
  requires IsReferenceEvent<T>
  void Publish(T& e) { Walk<T>(e); }
  template <BusEvent T>
  requires IsReferenceEvent<T>
  void Publish(T&& e) { Walk<T>(e); }

  // Whether a list exists for T (created by the first Subscribe, never removed).
  template <BusEvent T>
  bool HasHandlerList() const {
    size_t id = detail::EventTypeId<T>();
    return id < lists_.size() && lists_[id] != nullptr;
  }
  // Live subscriptions of T.
  template <BusEvent T>
  size_t HandlerCount() const {
    size_t id = detail::EventTypeId<T>();
    if (id >= lists_.size() || !lists_[id]) return 0;
    size_t n = 0;
    for (auto& entry : static_cast<const HandlerList<T>*>(lists_[id].get())->entries)
      if (!entry.removed) ++n;
    return n;
  }

  // Drops every list (the process-state reset of tests).
  void Clear();

 private:
  struct HandlerListBase {
    virtual ~HandlerListBase() = default;
  };
  template <class T>
  struct HandlerList final : HandlerListBase {
    struct Entry {
      IEventHandler<T>* handler;
      bool removed;
    };
    std::vector<Entry> entries;
    int publishing = 0;
    bool pendingErase = false;

    void Compact() {
      pendingErase = false;
      std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }
  };

  template <class T>
  HandlerList<T>* ListFor(bool create) {
    size_t id = detail::EventTypeId<T>();
    if (id >= lists_.size()) {
      if (!create) return nullptr;
      lists_.resize(id + 1);
    }
    if (!lists_[id]) {
      if (!create) return nullptr;
      lists_[id] = std::make_unique<HandlerList<T>>();
    }
    return static_cast<HandlerList<T>*>(lists_[id].get());
  }

  template <class T, class E>
  void Walk(E& e) {
    HandlerList<T>* list = ListFor<T>(false);
    if (!list) return;
    struct Guard {
      HandlerList<T>* list;
      ~Guard() {
        if (--list->publishing == 0 && list->pendingErase) list->Compact();
      }
    } guard{list};
    ++list->publishing;
    // Entries added during the walk lie beyond n; entries are only erased
    // once no walk is running, so indices stay valid.
    const size_t n = list->entries.size();
    for (size_t i = 0; i < n; ++i) {
      auto& entry = list->entries[i];
      if (entry.removed) continue;
      entry.handler->Handle(e);
    }
  }

  std::vector<std::unique_ptr<HandlerListBase>> lists_;
};

}  // namespace Events
