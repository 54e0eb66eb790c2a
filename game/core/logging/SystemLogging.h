// The filter and writer behind LogSystem. A message is written when its id is
// active (or no id is) and its level is active; no level is active unless a
// test turns one on, so as the game stands nothing is written. Every id seen
// is remembered, written or not (never saved).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/logging/LogLevel.h"

namespace engine {
class Object;
}

namespace Core {

class SystemLogging {
 public:
  static void DoLog(LogLevel level, std::string_view id, std::string_view message,
                    const engine::Object* referenceObject, engine::Color color);
  // The text written for one message: the level tag in white, then the id and
  // message in the colour as RRGGBBAA (no colour given: white).
  static std::string Format(LogLevel level, std::string_view id, std::string_view message, engine::Color color);

  // Reads the ids seen in earlier runs from the "LoggedIds" preference.
  static void LoadLogIds();

  static std::set<std::string>& activeLogIds();
  static std::set<std::string>& loggedIds();
  static std::set<LogLevel>& activeLogLevels();
};

}  // namespace Core
