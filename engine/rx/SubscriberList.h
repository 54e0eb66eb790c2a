// The subscriber list of a source, with the engine's reentrancy rule (as in
// engine/core/Event.h): a walk sees the subscribers as they were when it
// began, skips any removed meanwhile, and leaves those added for the next
// walk. Adding and removing are O(1): a removed subscriber leaves a hole,
// compacted after a walk or once the holes make up half of the list.
//
// Each subscriber is one node, held by the list and by its handle (a plain
// pointer, so a dispose action capturing it needs no allocation of its own)
// and freed once both have let go. The handler goes as soon as the list lets
// go of it (a removed subscriber's captures do not wait for its handle); one
// removed during a walk waits for the walk's end, as it may be the one
// running. A handle outliving the list finds the node already unlinked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine::rx::detail {

template <class Fn>
class SubscriberList {
 public:
  struct Node {
    std::optional<Fn> fn;
    SubscriberList* list = nullptr;
    size_t index = 0;
    uint32_t refs = 2;  // the list's and the handle's
    bool dead = false;
  };

  SubscriberList() = default;
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;
  ~SubscriberList() {
    std::vector<Node*> nodes = std::move(nodes_);
    std::vector<Node*> graveyard = std::move(graveyard_);
    // Every handle finds its list gone before any handler is freed (a
    // handler's capture may dispose another handle of this list).
    for (Node* n : nodes)
      if (n) n->list = nullptr;
    for (Node* n : nodes)
      if (n) {
        n->dead = true;
        Drop(n);
      }
    for (Node* n : graveyard) Drop(n);
  }

  // The handle: pass it to Release exactly once.
  Node* Add(Fn fn) {
    auto* node = new Node{std::optional<Fn>(std::move(fn)), this, nodes_.size()};
    nodes_.push_back(node);
    ++live_;
    return node;
  }

  // Lets go of a handle: removes its subscriber while the list lives.
  static void Release(Node* node) {
    if (node->list) node->list->Kill(node);
    Unref(node);
  }

  void Kill(Node* node) {
    if (node->dead) return;
    node->dead = true;
    node->list = nullptr;
    --live_;
    nodes_[node->index] = nullptr;
    ++holes_;
    if (walking_ > 0) {
      graveyard_.push_back(node);
      return;
    }
    Drop(node);
    if (holes_ * 2 >= nodes_.size()) Compact();
  }

  void Clear() {
    for (Node* n : std::vector<Node*>(nodes_))
      if (n) Kill(n);
  }

  // Calls visit(node) for each live subscriber of the list as it stands now.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    struct Guard {
      SubscriberList* list;
      ~Guard() {
        if (--list->walking_ > 0) return;
        std::vector<Node*> graveyard = std::move(list->graveyard_);
        for (Node* n : graveyard) Drop(n);
        if (list->holes_ > 0) list->Compact();
      }
    } guard{this};
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i)
      if (Node* node = nodes_[i]) visit(*node);
  }

  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }

 private:
  static void Unref(Node* node) {
    if (--node->refs == 0) delete node;
  }
  // The list lets go: the handler first (its captures may release other
  // handles of this list), then the list's reference.
  static void Drop(Node* node) {
    node->fn.reset();
    Unref(node);
  }
  void Compact() {
    size_t kept = 0;
    for (Node* n : nodes_) {
      if (!n) continue;
      n->index = kept;
      nodes_[kept++] = n;
    }
    nodes_.resize(kept);
    holes_ = 0;
  }

  // In subscription order; a removed subscriber leaves an empty entry.
  std::vector<Node*> nodes_;
  // Removed during a walk: freed once the walk is over.
  std::vector<Node*> graveyard_;
  size_t live_ = 0;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine::rx::detail
