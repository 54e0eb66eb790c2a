// The few process-wide holders (event bus, singletons, log levels, registries)
// register a reset here when they are first used, so that tests can start
// each case from a clean process state. Game code never calls ResetForTests.
#pragma once

#include <functional>

namespace engine {

class ProcessState {
 public:
  static void RegisterReset(std::function<void()> reset);
  // Runs every registered reset, newest first.
  static void ResetForTests();
};

}  // namespace engine
