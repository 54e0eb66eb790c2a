/*
 * Reads a stored id list and makes it the id filter that DoLog consults, replacing the previous
 * one.
 */
#include "game/core/logging/SystemLoggingIdController.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/logging/SystemLogging.h"

namespace Core {

void SystemLoggingIdController::LoadActiveLogIds() {
  SystemLogging::activeLogIds() = SplitIds(engine::PlayerPrefs::GetString("ActiveLoggedIds", ""));
}

std::set<std::string> SystemLoggingIdController::SplitIds(std::string_view text) {
  std::set<std::string> ids;
  if (text.empty()) return ids;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    // A set, so duplicates merge: "a,,b,a" gives "", "a" and "b", and "a," gives "a" and "".
    ids.emplace(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace Core
