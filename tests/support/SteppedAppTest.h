// A fixture base for tests that step an Application by hand: first a
// ManualClock, then a clean process, then the Application on that clock.
// They end in the reverse order, and the process is reset again once the
// Application has gone, so nothing a case leaves behind reaches the next.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/platform/ProcessReset.h"

class SteppedAppTest : public ::testing::Test {
 protected:
  SteppedAppTest()
      : SteppedAppTest(engine::ApplicationSettings{}.screenWidth, engine::ApplicationSettings{}.screenHeight) {}
  SteppedAppTest(int screenWidth, int screenHeight)
      : settings_{&clock, screenWidth, screenHeight}, app_(std::in_place, settings_) {}

  // The Application goes and the process is reset, as at the end of a run;
  // `app` is not to be used again before StartApplication.
  void EndApplication() {
    if (!app_) return;
    app_.reset();
    engine::ResetProcessForTests();
  }
  // A new Application on the same clock in a clean process: a second run.
  void StartApplication() {
    EndApplication();
    app_.emplace(settings_);
  }

 private:
  // Sits between the clock and the Application, so that its resets come
  // before the Application is made and after it is gone.
  struct CleanProcess {
    CleanProcess() { engine::ResetProcessForTests(); }
    ~CleanProcess() { engine::ResetProcessForTests(); }
    CleanProcess(const CleanProcess&) = delete;
    CleanProcess& operator=(const CleanProcess&) = delete;
  };

 protected:
  engine::ManualClock clock;

 private:
  engine::ApplicationSettings settings_;
  CleanProcess cleanProcess_;
  std::optional<engine::Application> app_;

 protected:
  // Always the running Application (the same storage across a restart).
  engine::Application& app = *app_;
};
