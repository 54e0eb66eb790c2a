// The tagged log: each message carries an id ("PlayFab", "Quest", "Data",
// "Building", "Villager", "Default") and a level, and is filtered by both
// (SystemLogging). The id filter comes from the "ActiveLoggedIds" and
// "LoggedIds" preferences, read at first use and never written.
// A reference object links the entry in the console; the colour tints the id
// and message (all zero, the default, means white).
#pragma once

#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/logging/ILogSystemObserver.h"
#include "game/core/logging/LogLevel.h"

namespace engine {
class Object;
}

namespace Core {

class LogSystem {
 public:
  static void Log(std::string_view id, std::string_view message, const engine::Object* referenceObject = nullptr,
                  engine::Color color = {});
  // Info with the id "Default".
  static void Log(std::string_view message, const engine::Object* referenceObject = nullptr, engine::Color color = {});
  static void LogWarning(std::string_view id, std::string_view message, const engine::Object* referenceObject = nullptr,
                         engine::Color color = {});
  static void LogError(std::string_view id, std::string_view message, const engine::Object* referenceObject = nullptr,
                       engine::Color color = {});

  static std::vector<ILogSystemObserver*>& observers();

  // Tests only: the game never turns a level on.
  static void SetActiveLevelsForTests(std::set<LogLevel> levels);

 private:
  static void EnsureLoaded();
};

}  // namespace Core
