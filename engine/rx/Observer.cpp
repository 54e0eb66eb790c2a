/*
 * Rethrows an error that no subscriber handled, so its type can be told apart for the console;
 * null is ignored.
 */
#include "engine/rx/Observer.h"

#include "engine/core/Console.h"

namespace engine::rx::detail {

void ReportError(std::exception_ptr error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("Exception: unknown exception in a stream");
  }
}

}  // namespace engine::rx::detail
