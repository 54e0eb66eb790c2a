// Lets a task await a scene load or unload:
//   co_await SceneManager::LoadSceneAsync("Village");
// The await resumes when the operation's OnCompleted fires (inside the
// SceneLoad phase), or goes straight on if it is done already. The
// operator is found by argument-dependent lookup in namespace engine.
#pragma once

#include <coroutine>
#include <memory>

#include "engine/async/WaitNode.h"
#include "engine/core/SceneManager.h"

namespace engine {

class OperationAwaiter final : public WaitNode {
 public:
  explicit OperationAwaiter(std::shared_ptr<AsyncOperation> op) : op_(std::move(op)) {}

  bool await_ready() const { return !op_ || op_->isDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Hold(h);
    Begin();
  }
  void await_resume() const {}

 private:
  void Begin();
  void Detach() override { slot_.reset(); }

  std::shared_ptr<AsyncOperation> op_;
  // The operation's callback reaches this awaiter only while the slot lives.
  std::shared_ptr<OperationAwaiter*> slot_;
};

inline OperationAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) { return OperationAwaiter(op); }

}  // namespace engine
