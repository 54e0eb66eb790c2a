// What the runner hands the game's start-up: plain functions and values only,
// so that game code can take them without including app/. main.cpp passes
// them on to the game's install function. Every function stays safe to call
// after the run has ended (it then does nothing), so the game may keep them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct GameHooks {
  // --clean-start was given.
  bool cleanStart = false;
  // --backend URL; empty: the game embeds its own backend.
  std::string backendUrl;
  // Writes one line to stdout ("progress 0.30", "state InVillage").
  std::function<void(const std::string& line)> report;
  // Registers a test polled after Application::NotifyQuit: the runner keeps
  // running frames until every registered test says true (at most 5 s of real
  // time). Returns an id for removeQuitCondition; a condition that reads an
  // object must be removed before that object goes.
  std::function<uint64_t(std::function<bool()> isDone)> addQuitCondition;
  std::function<void(uint64_t id)> removeQuitCondition;
  // The start-up failed: the message goes to stderr, the run quits and the
  // process exits non-zero.
  std::function<void(const std::string& message)> failStartup;
  // The quit could not finish its work (the game could not be saved): the
  // message goes to stderr and the process exits non-zero.
  std::function<void(const std::string& message)> failQuit;
};

}  // namespace app
