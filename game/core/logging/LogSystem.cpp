/*
 * Front of the tagged log: each logging call makes sure the filter state is loaded, then hands its
 * level, id and message to SystemLogging::DoLog. The load happens on first use and is guarded by a
 * flag. A process reset clears the filter sets, the observers and that flag, so the next call
 * loads again.
 */
#include "game/core/logging/LogSystem.h"

#include "engine/core/ProcessState.h"
#include "game/core/logging/SystemLogging.h"
#include "game/core/logging/SystemLoggingIdController.h"

namespace Core {

namespace {
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

void RegisterResetOnce() {
  // A static initializer runs once per process, so loading again after a reset does not register a
  // second callback.
  static const bool registered = [] {
    engine::ProcessState::RegisterReset([] {
      SystemLogging::activeLogLevels().clear();
      SystemLogging::activeLogIds().clear();
      SystemLogging::loggedIds().clear();
      LogSystem::observers().clear();
      Loaded() = false;
    });
    return true;
  }();
  (void)registered;
}
}  // namespace

void LogSystem::EnsureLoaded() {
  if (Loaded()) return;
  RegisterResetOnce();
  // Set before the loaders run, so a log call made from inside them returns at the guard instead
  // of recursing.
  Loaded() = true;
  observers().clear();
  SystemLoggingIdController::LoadActiveLogIds();
  SystemLogging::LoadLogIds();
}

std::vector<ILogSystemObserver*>& LogSystem::observers() {
  static std::vector<ILogSystemObserver*> list;
  return list;
}

void LogSystem::Log(std::string_view id, std::string_view message, const engine::Object* referenceObject,
                    engine::Color color) {
  EnsureLoaded();
  SystemLogging::DoLog(LogLevel::Info, id, message, referenceObject, color);
}

void LogSystem::Log(std::string_view message, const engine::Object* referenceObject, engine::Color color) {
  EnsureLoaded();
  SystemLogging::DoLog(LogLevel::Info, "Default", message, referenceObject, color);
}

void LogSystem::LogWarning(std::string_view id, std::string_view message, const engine::Object* referenceObject,
                           engine::Color color) {
  EnsureLoaded();
  SystemLogging::DoLog(LogLevel::Warning, id, message, referenceObject, color);
}

void LogSystem::LogError(std::string_view id, std::string_view message, const engine::Object* referenceObject,
                         engine::Color color) {
  EnsureLoaded();
  SystemLogging::DoLog(LogLevel::Error, id, message, referenceObject, color);
}

void LogSystem::SetActiveLevelsForTests(std::set<LogLevel> levels) {
  EnsureLoaded();
  // Replaces the whole set. Loading first means that the next log call does not start a load after
  // the levels are set.
  SystemLogging::activeLogLevels() = std::move(levels);
}

}  // namespace Core
