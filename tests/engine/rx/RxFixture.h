// Shared set-up of the stream tests: an Application on a manual clock with
// the console captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"

namespace rxtest {

class RxTest : public ::testing::Test {
 protected:
  engine::ConsoleCapture console;
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  std::vector<std::string> log;
};

}  // namespace rxtest
