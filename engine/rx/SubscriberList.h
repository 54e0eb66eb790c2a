// The subscriber list of a source, with the engine's reentrancy rule (as in
// engine/core/Event.h): a walk sees the subscribers as they were when it
// began, skips any removed meanwhile, and leaves those added for the next
// walk. Removal is O(1): dead slots are skipped, and compacted after a walk
// or once they make up half of the list.
// Subscriptions refer to their slot weakly, so a handle outliving the
// source is harmless.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::rx::detail {

template <class Fn>
class SubscriberList {
 public:
  struct Slot {
    Fn fn;
    bool dead = false;
  };

  std::weak_ptr<Slot> Add(Fn fn) {
    auto slot = std::make_shared<Slot>(Slot{std::move(fn), false});
    slots_.push_back(slot);
    ++live_;
    return slot;
  }

  void Remove(const std::weak_ptr<Slot>& weak) {
    if (auto slot = weak.lock()) Kill(*slot);
  }
  void Kill(Slot& slot) {
    if (slot.dead) return;
    slot.dead = true;
    --live_;
    ++dead_;
    if (dead_ * 2 >= slots_.size()) Settle();
  }
  void Clear() {
    for (auto& s : slots_)
      if (!s->dead) {
        s->dead = true;
        ++dead_;
      }
    live_ = 0;
    Settle();
  }

  // Calls visit(slot) for each live slot of the list as it stands now.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    struct Guard {
      SubscriberList* list;
      ~Guard() {
        --list->walking_;
        list->Settle();
      }
    } guard{this};
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      // Slots stay put during a walk (an Add may move the vector, not them).
      Slot* slot = slots_[i].get();
      if (!slot->dead) visit(*slot);
    }
  }

  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }

 private:
  void Settle() {
    if (walking_ > 0 || dead_ == 0) return;
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return s->dead; });
    dead_ = 0;
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  size_t live_ = 0;
  size_t dead_ = 0;
  int walking_ = 0;
};

}  // namespace engine::rx::detail
