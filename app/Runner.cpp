/*
 * Holds the main loop and the state the game reaches through its hooks. The hooks only set flags
 * or change the quit conditions in Shared, and Run looks at these between frames, so no hook ends
 * the loop by itself. Each pass decides about quitting first, then pumps events, advances the
 * engine, saves due screenshots, presents and sleeps. The flags, the quit timeout and the
 * screenshot results together give the exit code.
 */
#include "app/Runner.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "app/QuitConditions.h"
#include "app/SignalGuard.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"

namespace app {

// What the hooks reach; they hold it weakly, so a hook called after the
// runner has gone does nothing.
struct Runner::Shared {
  // Borrowed, not owned: both streams must outlive the runner.
  std::ostream* out;
  std::ostream* err;
  QuitConditions quit;
  bool startupFailed = false;
  bool quitFailed = false;

  void Report(const std::string& line) {
    *out << line << '\n';
    out->flush();  // a parent process reads the lines as they come
  }
  void Fail(const std::string& message) {
    *err << "stockade: start-up failed: " << message << '\n';
    err->flush();
    // Only a flag: the loop sees it at its next pass and takes the normal quit path.
    startupFailed = true;
  }
  void FailQuit(const std::string& message) {
    *err << "stockade: quit failed: " << message << '\n';
    err->flush();
    // Does not cut the wait for the quit conditions short; it only changes the exit code.
    quitFailed = true;
  }
};

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr float kFastFrame = 1.0f / 60.0f;
// Game time adds up in floats; a frame that lands a hair short still counts.
constexpr double kTimeSlack = 1e-6;

double SteadySeconds() { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); }

// Real and steady time mixed, so two runs started in the same second differ.
uint64_t ClockSeed() {
  const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto steady = static_cast<uint64_t>(SteadyClock::now().time_since_epoch().count());
  // The product wraps modulo 2^64 and carries small differences in the steady count up into the
  // high bits before the two are combined.
  return wall ^ (steady * 0x9e3779b97f4a7c15ULL);
}

}  // namespace

Runner::Runner(Options options) : Runner(std::move(options), std::cout, std::cerr) {}

Runner::Runner(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), shared_(std::make_shared<Shared>(Shared{&out, &err, {}, false, false})) {}

Runner::~Runner() = default;

GameHooks Runner::hooks() const {
  std::weak_ptr<Shared> weak = shared_;
  GameHooks h;
  h.cleanStart = options_.cleanStart;
  h.backendUrl = options_.backendUrl.value_or("");
  h.report = [weak](const std::string& line) {
    if (auto s = weak.lock()) s->Report(line);
  };
  h.addQuitCondition = [weak](std::function<bool()> isDone) -> uint64_t {
    auto s = weak.lock();
    // Real ids start at 1, so the 0 given after the run can be passed to removeQuitCondition
    // without hitting another condition.
    return s ? s->quit.Add(std::move(isDone)) : 0;
  };
  h.removeQuitCondition = [weak](uint64_t id) {
    if (auto s = weak.lock()) s->quit.Remove(id);
  };
  h.failStartup = [weak](const std::string& message) {
    if (auto s = weak.lock()) s->Fail(message);
  };
  h.failQuit = [weak](const std::string& message) {
    if (auto s = weak.lock()) s->FailQuit(message);
  };
  return h;
}

int Runner::Run() {
  Shared& s = *shared_;
  std::ostream& err = *s.err;
  s.startupFailed = false;
  s.quitFailed = false;
  // Set before the installer runs, so the game's install code already sees this folder.
  if (options_.dataDir) engine::Paths::SetPersistentDataPath(*options_.dataDir);
  // Once per run, before the game installs: the same seed draws the same numbers.
  seed_ = options_.seed ? *options_.seed : ClockSeed();
  engine::Random::InitState(seed_);

  std::unique_ptr<Window> window;
  if (!options_.headless) {
    WindowSettings settings;
    settings.width = options_.screenWidth;
    settings.height = options_.screenHeight;
    settings.vsync = !options_.fast;  // fast frames wait for nothing
    std::string why;
    window = Window::Open(settings, why);
    // Not fatal by itself: the run goes on without a window, but screenshots asked for stay
    // pending and make the exit code 1.
    if (!window) err << "stockade: " << why << "; running headless\n";
  }
  window_ = window.get();

  std::optional<engine::ManualClock> manual;
  // Fast frames start from today's date: saves record collect and build
  // dates, and a fixed date would turn the player's clock back.
  if (options_.fast)
    manual.emplace(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  engine::ApplicationSettings settings;
  // Points into manual, which is declared before app so that the clock outlives the Application
  // using it.
  settings.clock = manual ? &*manual : nullptr;
  settings.screenWidth = window ? window->screen().width : options_.screenWidth;
  settings.screenHeight = window ? window->screen().height : options_.screenHeight;
  auto app = std::make_unique<engine::Application>(settings);

  // Subscribed before the installer and Start, so that scenes loaded by either are reported too.
  const engine::Subscription sceneReport = engine::SceneManager::sceneLoaded().Add(
      [&s](engine::Scene& scene, engine::LoadSceneMode) { s.Report("scene " + scene.name()); });
  engine::Subscription draw;
  if (window) draw = app->AddFrameHook(engine::FramePhase::Render, [w = window.get()] { w->Draw(); });

  // Made before the installer, because its constructor clears the flag: a Ctrl+C during a long
  // install is kept and seen by the loop's first pass.
  SignalGuard signals;
  if (installer_) {
    try {
      installer_(hooks());
    } catch (const std::exception& e) {
      // The exception does not leave Run: Start is still called, and the loop's first pass begins
      // quitting because the flag is set.
      s.Fail(std::string("the game's install threw: ") + e.what());
    }
  }
  app->Start(static_cast<bool>(installer_));

  std::vector<ScreenshotRequest> pendingShots = options_.screenshots;
  bool shotFailed = false;
  // Without vsync (headless, or a driver without it) frames are paced to the display's rate.
  const bool paced = !options_.fast && !(window && window->vsync());
  const double frameSeconds = 1.0 / (window ? window->refreshRate() : 60);
  SteadyClock::time_point nextFrame = SteadyClock::now();
  // Read after Start, so the first frame's delta does not include the time the install and
  // start-up took.
  double lastReal = app->clock().RealSeconds();

  const RealSeconds quitNow = quitWaitClock_ ? quitWaitClock_ : RealSeconds(SteadySeconds);
  bool quitting = false, quitTimedOut = false;
  double quitStart = 0;
  for (;;) {
    const double gameTime = engine::Time::unscaledTimeAsDouble();
    if (!quitting) {
      // With --seconds 2, a float sum of 1.9999995 already counts as the end.
      const bool ended = options_.seconds && gameTime + kTimeSlack >= *options_.seconds;
      if (ended || SignalGuard::raised() || s.startupFailed || app->quitRequested() ||
          (window && window->closeRequested())) {
        // Stays set, so NotifyQuit runs once. The conditions are polled in this same pass, so a
        // game that registered none leaves without another frame.
        quitting = true;
        app->NotifyQuit();
        quitStart = quitNow();
      }
    }
    if (quitting) {
      if (s.quit.AllDone()) break;
      // Tested after AllDone, so conditions met on the last poll win over the timeout. Until then
      // the loop keeps running frames, which lets the game's quit work go on.
      if (quitNow() - quitStart >= kQuitWaitSeconds) {
        quitTimedOut = true;
        break;
      }
    }

    if (window) {
      window->PumpEvents();
      app->SetScreenSize(window->screen().width, window->screen().height);
    }
    if (manual) {
      // Game time moves 1/60 s per pass however long the pass really took.
      app->Step(kFastFrame);
    } else {
      const double now = app->clock().RealSeconds();
      app->Frame(static_cast<float>(now - lastReal));
      lastReal = now;
    }
    if (window) {
      // Read again because the frame has moved time on. The pictures are saved after the Render
      // hook has drawn and before Present, so they show this frame.
      const double t = engine::Time::unscaledTimeAsDouble();
      std::erase_if(pendingShots, [&](const ScreenshotRequest& shot) {
        if (t + kTimeSlack < shot.seconds) return false;
        std::string why;
        if (!window->SaveScreenshot(shot.file, why)) {
          err << "stockade: screenshot '" << shot.file.string() << "' failed: " << why << '\n';
          shotFailed = true;
        }
        // A failed shot is removed as well: it is not retried, and shotFailed carries the failure
        // to the exit code.
        return true;
      });
      window->Present();
    }
    if (paced) {
      // Counts on from the last deadline and not from now, so late wake-ups do not add up: at 60
      // Hz, waking at 17 ms still aims for 33.3 ms next.
      nextFrame += std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(frameSeconds));
      const auto now = SteadyClock::now();
      if (nextFrame > now)
        std::this_thread::sleep_until(nextFrame);
      else
        nextFrame = now;  // late: no burst of frames to catch up
    }
  }

  if (quitTimedOut)
    err << "stockade: the game had not finished quitting after " << kQuitWaitSeconds << " s; closing anyway\n";
  const double endTime = engine::Time::unscaledTimeAsDouble();
  for (const ScreenshotRequest& shot : pendingShots) {
    err << "stockade: screenshot '" << shot.file.string() << "' was not taken: ";
    if (window)
      err << "the run ended at " << endTime << " s of game time\n";
    else
      err << "there is no window\n";
  }

  // The game's objects go first: their OnDestroy may still report or reach the window's state.
  app.reset();
  window_ = nullptr;
  window.reset();
  // Cleared after the game's objects are gone, since their OnDestroy may still remove a condition
  // by id.
  s.quit.Clear();
  err.flush();
  const bool failed = s.startupFailed || s.quitFailed || quitTimedOut || shotFailed || !pendingShots.empty();
  return failed ? 1 : 0;
}

}  // namespace app
