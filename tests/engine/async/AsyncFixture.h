// Shared set-up of the async tests: an Application on a manual clock, the
// console captured, and a few probes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/SteppedAppTest.h"

namespace asynctest {

class AsyncTest : public SteppedAppTest {
 protected:
  engine::ConsoleCapture console;
  std::vector<std::string> log;
};

// Counts its own destructions: shows that a frame holding it was freed.
struct Guard {
  int* freed;
  explicit Guard(int* counter) : freed(counter) {}
  Guard(const Guard&) = delete;
  ~Guard() { ++*freed; }
};

struct Boom : std::runtime_error {
  Boom() : std::runtime_error("boom") {}
};

}  // namespace asynctest
