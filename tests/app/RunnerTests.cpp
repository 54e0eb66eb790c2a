// The headless runner on the test scene: fast runs of N seconds of game
// time, the quit path and its wait for the game, signals, start-up failures
// and the lines on stdout.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "AppFixture.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"

using namespace apptest;
using app::GameHooks;
using app::Options;
using app::Runner;

namespace {

// What the scene saw, kept by the test.
struct Probe {
  // Counted up before onFrame is called, so the first frame is 1 in the tests.
  int frames = 0;
  // The frame count when the quit was announced, -1 while it has not been. Frames may still
  // follow, so it can end up below the total.
  int framesAtQuit = -1;
  // Wall clock in microseconds at the first and the latest frame.
  int64_t firstWall = 0, lastWall = 0;
  std::function<void(int frame)> onFrame;
};

// Needs its probe set before the first Update, which Run does as soon as it adds the component.
// The probe belongs to the test, so what was counted can be read after the scene is gone.
struct ProbeBehaviour : MonoBehaviour {
  Probe* probe = nullptr;
  void Update() override {
    ++probe->frames;
    const int64_t wall = Clock::Current().WallUtcMicros();
    if (probe->frames == 1) probe->firstWall = wall;
    probe->lastWall = wall;
    if (probe->onFrame) probe->onFrame(probe->frames);
  }
  void OnApplicationQuit() override { probe->framesAtQuit = probe->frames; }
};

// Holds the streams, the probe and the hooks outside the runner, so a test can look at them once
// Run has returned and the runner is destroyed.
class RunnerTest : public ::testing::Test {
 protected:
  // The scene registry, the first-load callbacks and the data path are shared by the whole
  // process; left in place they would reach the next test.
  void TearDown() override {
    SceneManager::ClearRegistry();
    Application::ClearBeforeFirstSceneLoad();
    engine::Paths::Reset();
  }

  // The seconds are game time: at 60 frames per second of it, Fast(0.1) is 6 frames, however long
  // they really take.
  static Options Fast(double seconds) {
    Options o;
    o.headless = true;
    o.fast = true;
    o.seconds = seconds;
    return o;
  }

  // Runs with an installer that registers the test scene (with the probe) as
  // the game's start-up would; `more` runs inside the installer.
  int Run(Options options, std::function<void(const GameHooks&)> more = nullptr) {
    Runner runner(std::move(options), out, err);
    // Only a test that sets a clock replaces the real one.
    if (quitWaitClock) runner.SetQuitWaitClock(quitWaitClock);
    runner.SetInstaller([&](const GameHooks& hooks) {
      // Keeps a copy for the frame callbacks, which run long after the installer has returned. The
      // parameter hides the member, hence the explicit this.
      this->hooks = hooks;
      SceneManager::Register("01_AppTest", 0, [this](Scene& scene) {
        BuildTestScene(scene);
        GameObject::Create("Probe")->AddComponent<ProbeBehaviour>()->probe = &probe;
      });
      // Runs after the scene is registered, so a hook that fails or throws here does so with a
      // playable scene already in place.
      if (more) more(hooks);
    });
    return runner.Run();
  }

  std::ostringstream out, err;
  Probe probe;
  GameHooks hooks;
  Runner::RealSeconds quitWaitClock;  // none: the steady clock
};

double SecondsOf(const std::function<void()>& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Ties the frame count, the game's clock and the output of one run together; the other fast tests
// build on the same sum of 60 frames to a second.
TEST_F(RunnerTest, FastRunPlaysItsSecondsOfGameTimeAndQuits) {
  probe.onFrame = [this](int frame) {
    if (frame == 1) hooks.report("state InVillage");
  };
  ConsoleCapture console;
  EXPECT_EQ(Run(Fast(2)), 0) << err.str();
  EXPECT_EQ(probe.frames, 120) << "2 s of 1/60 s frames";
  EXPECT_EQ(probe.framesAtQuit, 120) << "OnApplicationQuit after the last frame";
  // Between 120 frames lie 119 steps, so the first and last readings are 119/60, about 1.983 s,
  // apart.
  EXPECT_NEAR(static_cast<double>(probe.lastWall - probe.firstWall) / 1e6, 119.0 / 60, 1e-3)
      << "the wall clock moves with game time";
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(probe.firstWall) / 1e6, now, 60.0) << "from today's date";
  // The exact text also fixes the order: the scene's line comes before what the game reports in
  // its first frame.
  EXPECT_EQ(out.str(), "scene 01_AppTest\nstate InVillage\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

// Loads one scene twice, first beside the test scene and then in place of what is loaded; the
// repeated name must still give a second line.
TEST_F(RunnerTest, EverySceneLoadIsALine) {
  SceneManager::Register("02_AppExtra", 1, [](Scene&) { GameObject::Create("extra"); });
  probe.onFrame = [](int frame) {
    if (frame == 3) SceneManager::LoadSceneAsync("02_AppExtra", LoadSceneMode::Additive);
    if (frame == 6) SceneManager::LoadSceneAsync("02_AppExtra", LoadSceneMode::Single);
  };
  EXPECT_EQ(Run(Fast(0.5)), 0) << err.str();
  EXPECT_EQ(out.str(), "scene 01_AppTest\nscene 02_AppExtra\nscene 02_AppExtra\n");
}

// No installer is set, so no scene is registered and the loop has to get through its frames with
// nothing to load.
TEST_F(RunnerTest, WithoutAGameTheEngineRunsEmpty) {
  ConsoleCapture console;
  Runner runner(Fast(0.25), out, err);
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(console.Count(LogType::Error), 0u) << "no scene is asked for";
}

// The condition is asked again while frames go on. The quit comes after frame 60, the save ends in
// frame 90, and the run ends there with code 0.
TEST_F(RunnerTest, QuitKeepsRunningFramesUntilTheGameIsDone) {
  bool saving = true;
  // The save finishes 30 frames after the quit.
  probe.onFrame = [&](int frame) {
    if (probe.framesAtQuit >= 0 && frame == probe.framesAtQuit + 30) saving = false;
  };
  int code = Run(Fast(1), [&](const GameHooks& h) {
    h.addQuitCondition([&] { return !saving; });
    // A removed condition holds nothing back.
    h.removeQuitCondition(h.addQuitCondition([] { return false; }));
  });
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(probe.framesAtQuit, 60);
  EXPECT_EQ(probe.frames, 90);
}

TEST_F(RunnerTest, QuitGivesUpOnTheGameAfterFiveSeconds) {
  // Every frame takes a quarter second of the wait's clock: it gives up after 20.
  double now = 0;
  // An invented clock, moved by the frames themselves, makes the wait exact and spares the test
  // five real seconds.
  quitWaitClock = [&] { return now; };
  probe.onFrame = [&](int) { now += 0.25; };
  int code = Run(Fast(0.1), [](const GameHooks& h) { h.addQuitCondition([] { return false; }); });
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.str().find("had not finished quitting"), std::string::npos) << err.str();
  // Without a quit the value would be -1 and the difference below would mean nothing.
  ASSERT_GE(probe.framesAtQuit, 0);
  // The wait of 5 s at 0.25 s a frame gives the 20.
  EXPECT_EQ(probe.frames - probe.framesAtQuit, 20) << "frames go on while it waits, and only for the wait";
}

TEST_F(RunnerTest, AQuitThatCouldNotSaveExitsNonZeroNamingTheFile) {
  int code = Run(Fast(0.1), [](const GameHooks& h) {
    // Takes its own copy of the hook, as the condition is called at the quit, long after the
    // install. It returns true, so the quit is not held up; the reported failure alone turns the
    // exit code to 1.
    h.addQuitCondition([fail = h.failQuit] {
      fail("the game could not be saved: 'GemData.json'");
      return true;
    });
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err.str(), "stockade: quit failed: the game could not be saved: 'GemData.json'\n");
  EXPECT_EQ(probe.frames, 6) << "the quit itself went as usual";
}

// A throwing condition must neither end the run nor hold it until the wait gives up: the error
// goes to the console and the exit code stays 0.
TEST_F(RunnerTest, AQuitConditionThatThrowsIsDropped) {
  ConsoleCapture console;
  int code = Run(Fast(0.1), [](const GameHooks& h) {
    h.addQuitCondition([]() -> bool { throw std::runtime_error("writer gone"); });
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(console.Contains(LogType::Error, "writer gone"));
}

// A failure may come from the hook or an exception during the install, or from the hook in a
// running scene. All three must give the same prefix, their own message and exit code 1.
TEST_F(RunnerTest, StartupFailuresExitNonZeroAfterTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(const GameHooks&)> install;
    int failAtFrame;  // 0: not from the scene
    const char* message;
  };
  const Case cases[] = {
      {"reported while installing", [](const GameHooks& h) { h.failStartup("no data folder"); }, 0, "no data folder"},
      {"the install throws", [](const GameHooks&) { throw std::runtime_error("bad table"); }, 0, "bad table"},
      {"reported by the scene", nullptr, 5, "cannot reach the backend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The streams and the probe outlive a single run, so the last case's message must be cleared
    // or it could satisfy this one.
    out.str("");
    err.str("");
    probe = {};
    if (c.failAtFrame)
      probe.onFrame = [&](int frame) {
        if (frame == c.failAtFrame) hooks.failStartup(c.message);
      };
    EXPECT_EQ(Run(Fast(60), c.install), 1);
    EXPECT_NE(err.str().find("start-up failed: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // The full 60 s would be 3600 frames, so fewer than 60 shows the run was cut short.
    EXPECT_LT(probe.frames, 60) << "the run stops at once";
    if (c.failAtFrame) {
      // A failure in a running scene still goes through the quit: frame 5 finishes and
      // OnApplicationQuit is called in it or right after it, before a sixth.
      EXPECT_EQ(probe.framesAtQuit, c.failAtFrame);
    }
  }
}

TEST_F(RunnerTest, SignalsAndTheGamesOwnQuitTakeTheQuitPath) {
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {"SIGINT", [] { std::raise(SIGINT); }},
      {"SIGTERM", [] { std::raise(SIGTERM); }},
      {"Application::RequestQuit", [] { Application::Current().RequestQuit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe = {};
    probe.onFrame = [&](int frame) {
      // raise returns only after the signal's handler has run, so the request is already made
      // while frame 5 is still being played.
      if (frame == 5) c.ask();
    };
    // No seconds are set, so nothing but the request can end the run.
    Options realTime;
    realTime.headless = true;
    EXPECT_EQ(Run(realTime), 0) << err.str();
    EXPECT_EQ(probe.framesAtQuit, 5) << "the frame finishes, then the quit";
    EXPECT_EQ(probe.frames, 5);
  }
  // The runner's handlers are gone with it.
  struct sigaction now {};
  // A null new action only reads the current one. Getting the default back shows that signals act
  // on the process as usual once the runner is destroyed.
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Half a second should give about 30 frames. The bounds are wide so that a busy machine passes,
// while a loop that doesn't wait between frames would far exceed 45.
TEST_F(RunnerTest, RealTimeRunsAtTheFrameRateForItsSeconds) {
  Options realTime;
  realTime.headless = true;
  realTime.seconds = 0.5;
  int code = 1;
  double took = SecondsOf([&] { code = Run(realTime); });
  EXPECT_EQ(code, 0);
  EXPECT_GE(took, 0.45);
  EXPECT_LT(took, 3.0);
  EXPECT_GE(probe.frames, 10) << "about 30 frames at 60 a second";
  EXPECT_LE(probe.frames, 45) << "paced, not spinning";
}

// The options are observed where the game would use them: the data path and the clean start during
// the install, the screen width during a frame.
TEST_F(RunnerTest, OptionsReachTheGame) {
  TempDir dir;
  Options o = Fast(0.1);
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  o.screenWidth = 640;
  o.screenHeight = 360;
  std::filesystem::path seenPath;
  bool seenClean = false;
  int seenWidth = 0;
  probe.onFrame = [&](int) { seenWidth = Screen::width(); };
  Run(o, [&](const GameHooks& h) {
    seenPath = engine::Paths::persistentDataPath();
    seenClean = h.cleanStart;
  });
  EXPECT_EQ(seenPath, dir.path() / "player");
  EXPECT_TRUE(seenClean);
  EXPECT_EQ(seenWidth, 640);
}

// The inner block destroys the runner while the fixture still holds its hooks, as a game object or
// thread that lives too long might.
TEST_F(RunnerTest, HooksKeptPastTheRunDoNothing) {
  {
    Runner runner(Fast(0.1), out, err);
    hooks = runner.hooks();
    EXPECT_EQ(runner.Run(), 0);
  }
  hooks.report("progress 1.00");
  hooks.failStartup("too late");
  // The id 0 tells the caller that the condition was not added.
  EXPECT_EQ(hooks.addQuitCondition([] { return false; }), 0u);
  hooks.removeQuitCondition(1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

// Two draws are taken, one in the installer and one in the first frame, so the seed must be in
// place before the install and the engine must use the generator the same way in between.
TEST_F(RunnerTest, SeedReplaysTheDrawsAndTheClockMakesRunsDiffer) {
  // The numbers the game draws in its install and in its first frame.
  auto draws = [this](std::optional<uint64_t> seed, uint64_t* used = nullptr) {
    Options o = Fast(0.1);
    o.seed = seed;
    std::vector<int> seen;
    // The helper runs several times within one test, so each run starts with fresh counts.
    probe = {};
    probe.onFrame = [&](int frame) {
      if (frame == 1) seen.push_back(engine::Random::Range(0, 1 << 30));
    };
    Runner runner(o, out, err);
    runner.SetInstaller([&](const GameHooks&) {
      // With 2^30 possible values, two different seeds are very unlikely to give the same draws by
      // chance.
      seen.push_back(engine::Random::Range(0, 1 << 30));
      SceneManager::Register("01_AppTest", 0, [this](Scene& scene) {
        BuildTestScene(scene);
        GameObject::Create("Probe")->AddComponent<ProbeBehaviour>()->probe = &probe;
      });
    });
    EXPECT_EQ(runner.Run(), 0) << err.str();
    // Each run registers the test scene anew, so the last registration is removed first.
    SceneManager::ClearRegistry();
    if (used) *used = runner.seed();
    return seen;
  };
  // Leaves the shared generator in some used state, so equal results can't come from an untouched
  // one.
  engine::Random::InitState(1);
  engine::Random::Range(0, 10);  // whatever ran before must not matter
  uint64_t used = 0;
  const std::vector<int> first = draws(42, &used);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(used, 42u);
  // Compares both draws, in order.
  EXPECT_EQ(draws(42), first);
  EXPECT_NE(draws(43), first);

  uint64_t a = 0, b = 0;
  // Without a seed the runner picks one, and reading it back from the runner is what would let
  // such a run be replayed.
  const std::vector<int> clockA = draws(std::nullopt, &a);
  const std::vector<int> clockB = draws(std::nullopt, &b);
  EXPECT_NE(a, b) << "each run takes its own seed from the clock";
  EXPECT_NE(clockA, clockB);
}
