// What the executable hands the game when it installs it: the clean-start
// switch and plain functions for the run's output, its quit conditions and a
// failed start-up. Every function may be empty (tests), and each stays safe
// to call after the run has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Scenes {

struct GameInstallOptions {
  // Start with clean player data (every save file rewritten).
  bool cleanStart = false;
  // Writes one line of the run's output ("progress 0.30", "state InVillage").
  std::function<void(const std::string& line)> report;
  // Registers a test polled while the game quits ("the save writer has
  // stopped"); returns an id for removeQuitCondition.
  std::function<uint64_t(std::function<bool()> isDone)> addQuitCondition;
  std::function<void(uint64_t id)> removeQuitCondition;
  // The start-up failed with this message; the run ends unsuccessfully.
  std::function<void(const std::string& message)> failStartup;
  // The quit could not save the player's data; the run ends unsuccessfully.
  std::function<void(const std::string& message)> failQuit;
};

}  // namespace Scenes
