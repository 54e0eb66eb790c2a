#include "engine/rx/FrameHub.h"

#include <exception>

#include "engine/async/MainLoop.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine::rx {

FrameHub::FrameHub() : list_(std::make_shared<List>()), loop_(&MainLoop::Current()) {
  hook_ = loop_->afterWaits().Add([this] { Emit(); });
}

FrameHub::~FrameHub() = default;

FrameHub& FrameHub::Current() { return Application::Current().Service<FrameHub>(); }

Disposable FrameHub::Subscribe(std::function<void(int64_t)> onFrame) {
  if (!onFrame) return {};
  auto slot = list_->Add(std::move(onFrame));
  return Disposable([weakList = std::weak_ptr<List>(list_), slot] {
    if (auto list = weakList.lock()) list->Remove(slot);
  });
}

void FrameHub::Emit() {
  const int64_t frame = Time::frameCount();
  List& list = *list_;
  list.ForEach([&](List::Slot& slot) {
    try {
      slot.fn(frame);
    } catch (const std::exception& e) {
      Debug::LogException(e);
      list.Kill(slot);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in an every-frame subscriber");
      list.Kill(slot);
    }
  });
}

}  // namespace engine::rx
