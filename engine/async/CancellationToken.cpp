/*
 * Marks the shared state cancelled and runs its callbacks, or, when a callback comes too late for
 * that, calls it during registration.
 */
#include "engine/async/CancellationToken.h"

#include <exception>

#include "engine/core/Console.h"

namespace engine {

void detail::CancellationState::Cancel() {
  if (canceled) return;
  // Set before the callbacks run, so a nested Cancel returns above and a nested Register calls its
  // callback at once.
  canceled = true;
  callbacks.Invoke();
  callbacks.Clear();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!callback || !state_) return {};
  if (state_->canceled) {
    callback();
    return {};
  }
  // Every callback must run even when one throws.
  return CancellationTokenRegistration(state_->callbacks.Add([fn = std::move(callback)] {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("Exception: unknown exception in a cancellation callback");
    }
  }));
}

}  // namespace engine
