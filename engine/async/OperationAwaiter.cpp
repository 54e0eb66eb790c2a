/*
 * Parks the awaiter in the loop, which never finds it due, until the operation's completion
 * callback wakes it.
 */
#include "engine/async/OperationAwaiter.h"

#include "engine/async/MainLoop.h"

namespace engine {

void OperationAwaiter::Begin() {
  Link(MainLoop::Current(), WaitKind::Parked);
  slot_ = std::make_shared<OperationAwaiter*>(this);
  op_->OnCompleted([weak = std::weak_ptr<OperationAwaiter*>(slot_)] {
    auto slot = weak.lock();
    if (!slot || !*slot) return;
    // Emptied first, because the resumed coroutine may free the awaiter inside Wake.
    OperationAwaiter* self = std::exchange(*slot, nullptr);
    self->Wake();
  });
}

}  // namespace engine
