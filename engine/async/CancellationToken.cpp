#include "engine/async/CancellationToken.h"

#include <exception>

#include "engine/core/Console.h"

namespace engine {

void detail::CancellationState::Cancel() {
  if (canceled) return;
  canceled = true;
  callbacks.Invoke();
  callbacks.Clear();
}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationTokenRegistration::Dispose() {
  HandlerId id = std::exchange(id_, 0);
  if (id == 0) return;
  if (auto state = state_.lock()) state->callbacks.Remove(id);
  state_.reset();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!callback || !state_) return {};
  if (state_->canceled) {
    callback();
    return {};
  }
  // Every callback must run even when one throws.
  HandlerId id = state_->callbacks.Add([fn = std::move(callback)] {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in a cancellation callback");
    }
  });
  return CancellationTokenRegistration(state_, id);
}

}  // namespace engine
