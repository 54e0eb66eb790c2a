// Runs the game: opens the window (or runs headless), makes the Application,
// lets the game install itself, runs frames until a quit is asked for (the
// window closed, SIGINT/SIGTERM, --seconds reached, Application::RequestQuit
// or a start-up failure), then takes the quit path: NotifyQuit, frames until
// the game's quit conditions are met (at most 5 s of real time), tear-down.
//
// stdout gets one line "scene <name>" per scene load, and the game's own
// lines (GameHooks::report). Problems go to stderr, prefixed "stockade: ".
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/GameHooks.h"
#include "app/Options.h"

namespace app {

class Window;

class Runner {
 public:
  // Called once the Application exists and before its first frame: the
  // game's start-up registers its scenes and services here.
  using Installer = std::function<void(const GameHooks&)>;

  explicit Runner(Options options);
  Runner(Options options, std::ostream& out, std::ostream& err);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Without an installer the engine runs with no scene.
  void SetInstaller(Installer installer) { installer_ = std::move(installer); }

  // Runs once, to the end. The exit code: 0, or 1 when the start-up failed, a
  // screenshot was not written or the game did not finish quitting in time.
  int Run();

  // The hooks for the game (also handed to the installer).
  GameHooks hooks() const;
  // The open window while Run runs (none headless), for what it drew last.
  const Window* window() const { return window_; }

  // The seed engine::Random was given by the last Run: --seed, else one
  // taken from the clock at start.
  uint64_t seed() const { return seed_; }

  // Real time the quit path waits for the game at most.
  static constexpr double kQuitWaitSeconds = 5.0;
  // The real seconds that wait is measured in; the steady clock unless set
  // (a test hands in its own, so as not to wait for real).
  using RealSeconds = std::function<double()>;
  void SetQuitWaitClock(RealSeconds now) { quitWaitClock_ = std::move(now); }

 private:
  struct Shared;

  Options options_;
  Installer installer_;
  Window* window_ = nullptr;
  uint64_t seed_ = 0;
  RealSeconds quitWaitClock_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace app
