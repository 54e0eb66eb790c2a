#include "engine/rx/FrameHub.h"

#include <exception>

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
  List::Node* node = list_.Add(std::move(onFrame));
  // One pointer: the handle's dispose action needs no allocation of its own.
  return Disposable([node] { List::Release(node); });
}

void FrameHub::Emit() {
  const int64_t frame = Time::frameCount();
  // Those added during the pass wait for the next one.
  list_.ForEach([&](List::Node& node) {
    try {
      (*node.fn)(frame);
    } catch (const std::exception& e) {
      Debug::LogException(e);
      list_.Kill(&node);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in an every-frame subscriber");
      list_.Kill(&node);
    }
  });
}

}  // namespace engine::rx
