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
#include "tests/support/SteppedAppTest.h"

namespace rxtest {

class RxTest : public SteppedAppTest {
 protected:
  engine::ConsoleCapture console;
  std::vector<std::string> log;
};

}  // namespace rxtest
