/*
 * Runs each message through two filters and hands what passes to the engine console as rich text,
 * at a severity that follows its level. DoLog asks both filters before it calls Format, so a
 * rejected message costs no text building. The filter sets and the set of seen ids are shared by
 * the whole program and returned by reference, so a change made through an accessor counts from
 * the next DoLog on.
 */
#include "game/core/logging/SystemLogging.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/logging/SystemLoggingIdController.h"

namespace Core {

namespace {
// Clamping first keeps the result within two hex digits: 1.5 gives 255 (FF), -0.2 gives 0 (00).
int ToByte(float component) { return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(component) * 255.0f); }
}  // namespace

std::set<std::string>& SystemLogging::activeLogIds() {
  static std::set<std::string> ids;
  return ids;
}

std::set<std::string>& SystemLogging::loggedIds() {
  static std::set<std::string> ids;
  return ids;
}

std::set<LogLevel>& SystemLogging::activeLogLevels() {
  static std::set<LogLevel> levels;
  return levels;
}

void SystemLogging::LoadLogIds() {
  // Replaces the whole set, so ids collected before this call are dropped.
  loggedIds() = SystemLoggingIdController::SplitIds(engine::PlayerPrefs::GetString("LoggedIds", ""));
}

std::string SystemLogging::Format(LogLevel level, std::string_view id, std::string_view message, engine::Color color) {
  if (color.r == 0.0f && color.g == 0.0f && color.b == 0.0f && color.a == 0.0f) color = engine::Color::white();
  // Eight hex digits and the terminating zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                ToByte(color.a));
  std::string text = "<color=#ffffff>[" + engine::EnumName(level) + "]</color> <color=#";
  text += hex;
  text += ">[";
  text += id;
  text += "] ";
  text += message;
  text += "</color>";
  return text;
}

void SystemLogging::DoLog(LogLevel level, std::string_view id, std::string_view message,
                          const engine::Object* referenceObject, engine::Color color) {
  const auto& ids = activeLogIds();
  // An empty id set lets every id through, while an empty level set blocks every level.
  bool idPasses = ids.empty() || ids.count(std::string(id)) != 0;
  if (idPasses && activeLogLevels().count(level) != 0) {
    std::string text = Format(level, id, message, color);
    switch (level) {
      case LogLevel::Error:
        engine::Debug::LogError(text, referenceObject);
        break;
      case LogLevel::Warning:
        engine::Debug::LogWarning(text, referenceObject);
        break;
      default:
        engine::Debug::Log(text, referenceObject);
        break;
    }
  }
  loggedIds().emplace(id);
}

}  // namespace Core
