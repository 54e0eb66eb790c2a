// A cancellation token: a copyable view of the state that a
// CancellationTokenSource cancels. The default token is never cancelled.
// Tokens share the state with their source, so a token that outlives its
// source stays safe to ask (it is simply never cancelled any more).
//
// Callbacks registered with Register run synchronously inside Cancel(), in
// registration order (a callback registered on a cancelled token runs at
// once). A callback may register or unregister others while running; one
// that throws is written to the console and the others still run.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Event.h"

namespace engine {

namespace detail {
struct CancellationState {
  bool canceled = false;
  Event<> callbacks;
  void Cancel();
};
}  // namespace detail

// Unregisters its callback when disposed or destroyed (RAII, move-only).
class CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() = default;

  void Dispose() { sub_.Reset(); }
  explicit operator bool() const { return sub_.active(); }

 private:
  friend class CancellationToken;
  explicit CancellationTokenRegistration(Subscription sub) : sub_(std::move(sub)) {}

  Subscription sub_;
};

class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }
  [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
