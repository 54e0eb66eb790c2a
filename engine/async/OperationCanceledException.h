// Thrown at an await point whose cancellation token was cancelled, and by
// CancellationToken::ThrowIfCancellationRequested. Tasks that end with it
// count as cancelled, not failed, and are never logged.
#pragma once

#include <exception>

namespace engine {

class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

}  // namespace engine
