/*
 * Sorts a failed task's exception by rethrowing it and catching it by type, which is how a task
 * tells cancellation from a fault and how an unread fault reaches the log.
 */
#include "engine/async/Task.h"

#include "engine/core/Console.h"

namespace engine::detail {

bool IsCancellation(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobserved(std::exception_ptr error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a task");
  }
}

}  // namespace engine::detail
