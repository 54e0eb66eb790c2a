/*
 * Checks when the main loop resumes coroutines waiting for time, frames, conditions, the end of a
 * frame or a scene load. A coroutine runs up to its first wait when called, then goes on during a
 * stepped frame, or inside Cancel if its token is cancelled. Tests step the application by hand
 * and compare logs, counters or frame numbers. Most expectations rest on one rule: a wait begun
 * during the Tasks phase is not looked at again in that same phase.
 */
#include <functional>

#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::AsyncTest;
using asynctest::Boom;

namespace {
using MainLoopTest = AsyncTest;

// Steps until `done` holds; returns the number of frames it took, or -1.
int FramesUntil(Application& app, const std::function<bool()>& done, float dt, int limit) {
  // Counting starts at 1 and the condition is tested only after a step, so 5 means that it first
  // held after the fifth frame.
  for (int i = 1; i <= limit; ++i) {
    app.Step(dt);
    if (done()) return i;
  }
  return -1;
}
}  // namespace

TEST_F(MainLoopTest, DelaysFollowTheirClock) {
  struct Case {
    const char* name;
    float timeScale;
    // A factory rather than a ready awaiter, so that each wait begins after the time scale of its
    // own case has been set.
    std::function<LoopAwaiter()> wait;
    int frames;  // at 0.1 s a frame; -1: not within 30 frames
  };
  // Delay takes seconds and DelayRealtime milliseconds. At half speed a 0.1 s frame adds 0.05 s of
  // scaled time, so 0.5 s takes 10 frames; 500 ms of real time takes 5 whatever the scale.
  const Case cases[] = {
      {"scaled", 1.0f, [] { return Delay(0.5f); }, 5},
      {"scaled at half speed", 0.5f, [] { return Delay(0.5f); }, 10},
      {"scaled, time stopped", 0.0f, [] { return Delay(0.5f); }, -1},
      {"real, time stopped", 0.0f, [] { return DelayRealtime(500); }, 5},
      {"routine-style scaled", 1.0f, [] { return WaitForSeconds(0.3f); }, 3},
      {"routine-style real, time stopped", 0.0f, [] { return WaitForSecondsRealtime(0.3f); }, 3},
  };
  // A wait that never ends here stays suspended; its flag outlives it.
  bool done[std::size(cases)] = {};
  auto run = [&](size_t i) -> Task<> {
    co_await cases[i].wait();
    done[i] = true;
  };
  std::vector<Task<>> tasks;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Time::setTimeScale(cases[i].timeScale);
    // The stopped case is still pending while later ones run. Only one of those moves scaled time,
    // by 3 frames of 0.1 s, which is less than the 0.5 s it waits for.
    tasks.push_back(run(i));
    EXPECT_EQ(FramesUntil(
                  app, [&] { return done[i]; }, 0.1f, 30),
              cases[i].frames);
  }
}

TEST_F(MainLoopTest, NothingResumesInline) {
  int step = 0;
  auto run = [&]() -> Task<> {
    // All four waits are due at once: zero lengths and a condition that is already true. Each
    // still costs one frame.
    co_await Delay(0);
    step = 1;
    co_await DelayFrame(0);
    step = 2;
    co_await DelayRealtime(0);
    step = 3;
    co_await WaitUntil([] { return true; });
    step = 4;
  };
  Task<> t = run();
  // The call has returned with the body parked at its first wait.
  EXPECT_EQ(step, 0);
  // Each wait that begins inside the Tasks phase waits for the next one.
  for (int expected = 1; expected <= 4; ++expected) {
    app.Step();
    EXPECT_EQ(step, expected);
  }
}

TEST_F(MainLoopTest, FramesAndYieldCountFrames) {
  std::vector<int64_t> frames;
  auto run = [&]() -> Task<> {
    co_await Yield();
    frames.push_back(Time::frameCount());
    co_await DelayFrame(3);
    frames.push_back(Time::frameCount());
    co_await NextFrame();
    frames.push_back(Time::frameCount());
  };
  Task<> t = run();
  app.StepFrames(6);
  // Yield resumes in frame 1, three frames later is 4, and the next one is 5. The sixth step adds
  // nothing, as the body has ended.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 4, 5}));
}

TEST_F(MainLoopTest, KindsWakeInTheDocumentedOrderAndFifoWithinAKind) {
  // Name and factory are taken by value, so the coroutine frame owns them after the temporaries at
  // the call are gone.
  auto wait = [&](std::string name, std::function<LoopAwaiter()> make) -> Task<> {
    co_await make();
    log.push_back(name);
  };
  Task<> tasks[] = {
      wait("until1", [] { return WaitUntil([] { return true; }); }),
      wait("real1", [] { return DelayRealtime(0); }),
      wait("scaled1", [] { return Delay(0); }),
      wait("frame1", [] { return Yield(); }),
      wait("scaled2", [] { return Delay(0); }),
      wait("frame2", [] { return DelayFrame(1); }),
      wait("until2", [] { return WaitWhile([] { return false; }); }),
  };
  // All seven waits are due in this frame, so only their kind and starting order can decide who
  // wakes first.
  app.Step();
  // Frame waits come first, then scaled time, real time and conditions. Yield shares a kind with
  // DelayFrame, and WaitUntil with WaitWhile, so those pairs keep their starting order.
  EXPECT_EQ(log, (std::vector<std::string>{"frame1", "frame2", "scaled1", "scaled2", "real1", "until1", "until2"}));
}

TEST_F(MainLoopTest, PredicatesArePolledOnceAFrame) {
  int polls = 0;
  bool open = false;
  bool done = false;
  auto run = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++polls;
      return open;
    });
    done = true;
  };
  Task<> t = run();
  // Starting the wait does not evaluate the condition; the first poll belongs to the first frame.
  EXPECT_EQ(polls, 0);
  app.StepFrames(3);
  EXPECT_EQ(polls, 3);
  open = true;
  app.Step();
  EXPECT_EQ(polls, 4);
  EXPECT_TRUE(done);
}

TEST_F(MainLoopTest, ThrowingPredicateFailsTheAwait) {
  std::string caught;
  auto run = [&]() -> Task<> {
    try {
      // The exception leaves the predicate inside the loop but is raised again at this await,
      // where the coroutine can catch it and finish normally.
      co_await WaitUntil([]() -> bool { throw Boom(); });
    } catch (const Boom& e) {
      caught = e.what();
    }
  };
  Task<> t = run();
  app.Step();
  EXPECT_EQ(caught, "boom");
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(MainLoopTest, FailingContinuationIsLoggedAndTheFrameGoesOn) {
  bool otherRan = false;
  auto failing = [&]() -> Task<> {
    co_await Yield();
    throw Boom();
  };
  auto other = [&]() -> Task<> {
    co_await Yield();
    otherRan = true;
  };
  // Started first, so it throws before the other coroutine's turn in the same frame. Being
  // forgotten, it has no awaiter to receive the exception, which goes to the console instead.
  failing().Forget();
  other().Forget();
  app.Step();
  EXPECT_TRUE(otherRan);
  EXPECT_TRUE(console.Contains(LogType::Error, "boom"));
}

TEST_F(MainLoopTest, CancellingResumesTheAwaitInsideCancel) {
  CancellationTokenSource cts;
  auto run = [&]() -> Task<> {
    try {
      co_await Delay(10, cts.Token());
      log.push_back("elapsed");
    } catch (const OperationCanceledException&) {
      log.push_back("canceled at " + std::to_string(Time::frameCount()));
    }
  };
  Task<> t = run();
  app.StepFrames(3);
  EXPECT_TRUE(log.empty());
  // No frame is stepped from here on, so the frame number is still 3 when the handler runs.
  cts.Cancel();
  log.push_back("after Cancel");
  EXPECT_EQ(log, (std::vector<std::string>{"canceled at 3", "after Cancel"}));
  // The cancelled wait has left the loop's list at once instead of sitting there until its 10 s
  // are over.
  EXPECT_EQ(MainLoop::Current().pending(WaitKind::ScaledTime), 0u);
}

TEST_F(MainLoopTest, CancellationReachesEveryKindOfWait) {
  const std::function<LoopAwaiter(CancellationToken)> waits[] = {
      [](CancellationToken t) { return Delay(1, t); },
      [](CancellationToken t) { return DelayRealtime(1000, t); },
      [](CancellationToken t) { return DelayFrame(10, t); },
      [](CancellationToken t) { return Yield(t); },
      [](CancellationToken t) { return WaitUntil([] { return false; }, t); },
      [](CancellationToken t) { return WaitWhile([] { return true; }, t); },
      [](CancellationToken t) { return WaitForEndOfFrame(t); },
  };
  CancellationTokenSource cts;
  int canceled = 0;
  auto run = [&](const std::function<LoopAwaiter(CancellationToken)>& make) -> Task<> {
    try {
      co_await make(cts.Token());
    } catch (const OperationCanceledException&) {
      ++canceled;
    }
  };
  std::vector<Task<>> tasks;
  for (auto& w : waits) tasks.push_back(run(w));
  cts.Cancel();
  // No frame was stepped, so all seven were resumed by Cancel itself, including those that would
  // otherwise have waited for the end of a frame.
  EXPECT_EQ(canceled, static_cast<int>(std::size(waits)));
  // A cancelled token fails the await without suspending.
  for (auto& w : waits) tasks.push_back(run(w));
  // Seven more on top of the first seven: each handler ran before its call returned.
  EXPECT_EQ(canceled, static_cast<int>(2 * std::size(waits)));
  for (auto& t : tasks) EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(MainLoopTest, EndOfFrameWaitsWakeAfterTheFrameAndChainIntoTheNext) {
  // Where each frame's phases have got to, as the continuations see them.
  std::vector<std::string> seen;
  Subscription late = app.AddFrameHook(FramePhase::LateUpdate, [&] { seen.push_back("late"); });
  Subscription render = app.AddFrameHook(FramePhase::Render, [&] { seen.push_back("render"); });
  Subscription tasks = app.AddFrameHook(FramePhase::Tasks, [&] { seen.push_back("tasks"); });
  // Tags an entry with the current frame number, so "poll3" is a poll made in frame 3.
  auto mark = [&](const char* what) { seen.push_back(std::string(what) + std::to_string(Time::frameCount())); };
  int polls = 0;
  std::function<bool()> pressed = [&] {
    ++polls;
    mark("poll");
    // False on the first poll and true on the second, which stretches this wait over frames 3 and
    // 4.
    return polls == 2;
  };
  auto run = [&]() -> Task<> {
    co_await WaitForEndOfFrame();  // begun between frames: the end of the next one
    mark("end");
    co_await WaitForEndOfFrame();  // begun at an end of frame: the next one's end
    mark("end");
    co_await WaitUntil(pressed);  // begun at an end of frame: polled in the next Tasks phase
    mark("until");
    co_await WaitForEndOfFrame();  // begun in the Tasks phase: the same frame's end
    mark("end");
  };
  Task<> t = run();
  // The body finishes at the end of frame 4; the fifth step shows a frame with nothing but the
  // hooks' own entries.
  for (int i = 0; i < 5; ++i) app.Step(0.1f);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  // In each frame the "tasks" hook comes before the polls, and an "end" entry comes after
  // "render". A wait begun at an end of frame therefore cannot finish in the frame that is
  // closing.
  const std::vector<std::string> expected = {"tasks", "late",  "render", "end1",                      // frame 1
                                             "tasks", "late",  "render", "end2",                      // frame 2
                                             "tasks", "poll3", "late",   "render",                    // frame 3
                                             "tasks", "poll4", "until4", "late",   "render", "end4",  // frame 4
                                             "tasks", "late",  "render"};
  EXPECT_EQ(seen, expected);
}

TEST_F(MainLoopTest, WaitsBegunInTheTasksPhaseAreFirstCheckedNextFrame) {
  // Two chained waits on the same condition: one true frame ends only the first.
  bool down = false;
  int ended = 0;
  std::function<bool()> isDown = [&] { return down; };
  auto run = [&]() -> Task<> {
    co_await WaitUntil(isDown);
    ++ended;
    co_await WaitUntil(isDown);
    ++ended;
  };
  Task<> t = run();
  down = true;
  // Ends the first wait and begins the second within the same phase. If the second were polled
  // right away, the count would already be 2.
  app.Step(0.1f);
  EXPECT_EQ(ended, 1);
  down = false;
  app.Step(0.1f);
  EXPECT_EQ(ended, 1);
  down = true;
  app.Step(0.1f);
  EXPECT_EQ(ended, 2);
}

TEST_F(MainLoopTest, PredicateThatCancelsItsOwnWaitEndsIt) {
  CancellationTokenSource cts;
  bool canceled = false;
  auto run = [&]() -> Task<> {
    try {
      co_await WaitUntil(
          [&] {
            // Cancels the wait whose predicate is being run at this moment. Since the predicate
            // returns false, only the token can end the wait.
            cts.Cancel();
            return false;
          },
          cts.Token());
    } catch (const OperationCanceledException&) {
      canceled = true;
    }
  };
  Task<> t = run();
  app.Step();
  EXPECT_TRUE(canceled);
}

TEST_F(MainLoopTest, AwaitingASceneLoad) {
  SceneManager::Register("Next", 1, [](Scene&) { GameObject::Create("thing"); });
  auto run = [&]() -> Task<> {
    log.push_back("load");
    // The load completes during a step, and by the time the coroutine resumes the new scene is
    // already the active one.
    co_await SceneManager::LoadSceneAsync("Next");
    log.push_back(std::string("loaded ") + SceneManager::GetActiveScene()->name());
    co_await SceneManager::LoadSceneAsync("Next");  // twice: a fresh load again waits
    log.push_back("again");
  };
  Task<> t = run();
  EXPECT_EQ(log, (std::vector<std::string>{"load"}));
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"load", "loaded Next"}));
  app.Step();
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  // Scenes are registered through static calls, so the entry is removed here rather than left for
  // later tests.
  SceneManager::ClearRegistry();
}

namespace {
struct Worker : MonoBehaviour {
  std::vector<std::string>* log = nullptr;
  void Begin() {
    // Captures nothing and takes what it needs as parameters: the closure is gone once Begin
    // returns, whereas parameters are copied into the coroutine frame and last as long as it does.
    auto run = [](Worker* self, CancellationToken token) -> Task<> {
      try {
        co_await Delay(5, token);
        self->log->push_back("finished");
      } catch (const OperationCanceledException&) {
        // Still reads the component, so the token has to be cancelled before the component's
        // memory is released.
        self->log->push_back("canceled");
      }
    };
    run(this, GetCancellationTokenOnDestroy(this)).Forget();
  }
};
}  // namespace

TEST_F(MainLoopTest, DestroyTokenCancelsTheComponentsTasks) {
  auto* worker = GameObject::Create("worker")->AddComponent<Worker>();
  worker->log = &log;
  worker->Begin();
  // A second task on the same component; both hang on one token, and both must be cancelled.
  worker->Begin();
  // One source per component.
  EXPECT_EQ(GetCancellationTokenOnDestroy(worker), GetCancellationTokenOnDestroy(worker));
  app.Step();
  GameObject::Destroy(worker->gameObject());
  // Destroy only marks the object: the token is cancelled during the following step.
  EXPECT_TRUE(log.empty());
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"canceled", "canceled"}));
}
