#include "engine/rx/FrameHub.h"

#include <exception>
#include <utility>

#include "engine/async/MainLoop.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine::rx {

namespace {
// The last hub asked for and its Application: a big village subscribes
// thousands of times in one load, and the service lookup hashes a type name.
Application* cachedApp = nullptr;
FrameHub* cachedHub = nullptr;
}  // namespace

FrameHub::FrameHub() : loop_(&MainLoop::Current()) {
  hook_ = loop_->afterWaits().Add([this] { Emit(); });
}

FrameHub::~FrameHub() {
  if (cachedHub == this) {
    cachedHub = nullptr;
    cachedApp = nullptr;
  }
  hook_.Reset();
  std::vector<Node*> nodes = std::move(nodes_);
  std::vector<Node*> graveyard = std::move(graveyard_);
  // Handles that outlive the hub find it gone before any capture is freed
  // (a capture's destructor may dispose another handle).
  for (Node* n : nodes)
    if (n) n->hub = nullptr;
  for (Node* n : nodes)
    if (n) {
      n->dead = true;
      n->fn = nullptr;
      Unref(n);
    }
  for (Node* n : graveyard) Unref(n);
}

FrameHub& FrameHub::Current() {
  Application& app = Application::Current();
  if (cachedHub && cachedApp == &app) return *cachedHub;
  FrameHub& hub = app.Service<FrameHub>();
  cachedApp = &app;
  cachedHub = &hub;
  return hub;
}

Disposable FrameHub::Subscribe(std::function<void(int64_t)> onFrame) {
  if (!onFrame) return {};
  auto* node = new Node{std::move(onFrame), this, nodes_.size()};
  nodes_.push_back(node);
  ++live_;
  // One pointer: the handle's dispose action needs no allocation of its own.
  return Disposable([node] { Release(node); });
}

void FrameHub::Release(Node* node) {
  if (node->hub) node->hub->Kill(node);
  Unref(node);
}

void FrameHub::Unref(Node* node) {
  if (--node->refs == 0) delete node;
}

void FrameHub::Kill(Node* node) {
  if (node->dead) return;
  node->dead = true;
  node->hub = nullptr;
  --live_;
  nodes_[node->index] = nullptr;
  ++holes_;
  if (walking_ > 0) {
    // Its handler may be the one running: its captures go after the pass.
    graveyard_.push_back(node);
    return;
  }
  Unref(node);
  if (holes_ * 2 >= nodes_.size()) Compact();
}

void FrameHub::Compact() {
  size_t kept = 0;
  for (Node* n : nodes_) {
    if (!n) continue;
    n->index = kept;
    nodes_[kept++] = n;
  }
  nodes_.resize(kept);
  holes_ = 0;
}

void FrameHub::Emit() {
  const int64_t frame = Time::frameCount();
  ++walking_;
  struct Guard {
    FrameHub* hub;
    ~Guard() {
      if (--hub->walking_ > 0) return;
      std::vector<Node*> graveyard = std::move(hub->graveyard_);
      for (Node* n : graveyard) Unref(n);
      if (hub->holes_ > 0) hub->Compact();
    }
  } guard{this};
  // Those added during the pass wait for the next one.
  const size_t n = nodes_.size();
  for (size_t i = 0; i < n; ++i) {
    Node* node = nodes_[i];
    if (!node) continue;
    try {
      node->fn(frame);
    } catch (const std::exception& e) {
      Debug::LogException(e);
      Kill(node);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in an every-frame subscriber");
      Kill(node);
    }
  }
}

}  // namespace engine::rx
