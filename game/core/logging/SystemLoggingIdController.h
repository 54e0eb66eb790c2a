// Loads the ids to write from the "ActiveLoggedIds" preference.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Core {

class SystemLoggingIdController {
 public:
  static void LoadActiveLogIds();
  // A preference's comma-separated text as a set: empty text gives no ids;
  // otherwise every piece counts, empty ones included, untrimmed.
  static std::set<std::string> SplitIds(std::string_view text);
};

}  // namespace Core
