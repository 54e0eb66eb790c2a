// Shared set-up of the tween tests: an Application on a manual clock, the
// console captured, an object to move, and a log stamped with game time.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/VectorNear.h"

namespace tweentest {

using namespace engine;
using namespace engine::tween;

class TweenTest : public SteppedAppTest {
 protected:
  ConsoleCapture console;
  GameObject* box = GameObject::Create("box");
  Transform* tr = box->transform();
  std::vector<std::string> log;

  // Frames of a quarter second: every time used below is a whole number of them.
  void Frames(int n, float dt = 0.25f) { app.StepFrames(n, dt); }
  // "1.25 name": what happened, at which game time.
  std::function<void()> Note(std::string what) {
    return [this, what] {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%.2f ", Time::timeAsDouble());
      log.push_back(stamp + what);
    };
  }
};

struct Boom : std::runtime_error {
  Boom() : std::runtime_error("boom") {}
};

}  // namespace tweentest
