/*
 * Checks the streams driven by the frame loop: EveryUpdate, Interval and Timer. Subscribing
 * registers a callback with the current FrameHub, stepping the app makes the hub call its
 * subscribers in order, and disposing or ending a stream takes the entry out again. Several tests
 * therefore compare the hub's size with the number of subscriptions that should be left. Callbacks
 * may subscribe, dispose or throw while the hub is emitting, and the other subscribers must not
 * suffer from it.
 */
#include "engine/async/Async.h"
#include "tests/engine/rx/RxFixture.h"

using namespace engine;
using namespace engine::rx;
using rxtest::RxTest;

namespace {
using EveryUpdateTest = RxTest;
}

TEST_F(EveryUpdateTest, EmitsTheFrameCountInSubscriptionOrderAfterTaskWaits) {
  std::vector<int64_t> a;
  Disposable first = Observable<>::EveryUpdate().Subscribe([&](int64_t f) {
    a.push_back(f);
    log.push_back("a");
  });
  Disposable second = Observable<>::EveryUpdate().Subscribe([&](int64_t) { log.push_back("b"); });
  // The lambda needs a name that lives on: the coroutine reaches its captures through the lambda
  // object, also after it resumes from Yield.
  auto task = [&]() -> Task<> {
    co_await Yield();
    log.push_back("task");
  };
  Task<> t = task();
  app.StepFrames(2);
  EXPECT_EQ(a, (std::vector<int64_t>{1, 2}));
  // The task was started after both subscriptions, yet it resumes before the first emission of
  // that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"task", "a", "b", "a", "b"}));
  first.Dispose();
  // A second Dispose of the same handle does nothing. In the next frame only b is logged and a
  // keeps its two values.
  first.Dispose();
  app.Step();
  EXPECT_EQ(log.back(), "b");
  EXPECT_EQ(a.size(), 2u);
}

TEST_F(EveryUpdateTest, SubscribeAndDisposeDuringAnEmission) {
  // Declared ahead of the subscriptions because the callbacks capture these handles by reference
  // and use them while emitting.
  Disposable late, victim, self;
  Disposable first = Observable<>::EveryUpdate().Subscribe([&](int64_t f) {
    log.push_back("first" + std::to_string(f));
    if (f == 1) {
      victim.Dispose();  // later in this very emission: not called
      // A subscriber added during an emission waits for the next one, so its first entry is late2
      // and not late1.
      late = Observable<>::EveryUpdate().Subscribe([&](int64_t g) { log.push_back("late" + std::to_string(g)); });
    }
  });
  self = Observable<>::EveryUpdate().Subscribe([&](int64_t f) {
    log.push_back("self" + std::to_string(f));
    // A subscriber may end itself from inside its own callback; it finishes this call and gets no
    // other.
    self.Dispose();
  });
  victim = Observable<>::EveryUpdate().Subscribe([&](int64_t f) { log.push_back("victim" + std::to_string(f)); });
  app.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "self1", "first2", "late2"}));
}

TEST_F(EveryUpdateTest, ManySubscribersDisposingEachOtherStayConsistent) {
  constexpr int kCount = 4000;
  std::vector<Disposable> subs(kCount);
  std::vector<int> calls(kCount, 0);
  for (int i = 0; i < kCount; ++i)
    subs[i] = Observable<>::EveryUpdate().Subscribe([&, i](int64_t) {
      ++calls[i];
      // Even ones end the odd one after them, before it runs.
      if (i % 2 == 0 && i + 1 < kCount) subs[i + 1].Dispose();
    });
  app.StepFrames(3);
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(calls[i], i % 2 == 0 ? 3 : 0) << i;
  // The 2000 odd entries must be gone from the hub, not merely skipped.
  EXPECT_EQ(FrameHub::Current().size(), static_cast<size_t>(kCount / 2));
}

TEST_F(EveryUpdateTest, ThrowingSubscriberIsLoggedAndDropped) {
  int calls = 0, others = 0;
  Disposable bad = Observable<>::EveryUpdate().Subscribe([&](int64_t) {
    ++calls;
    throw std::runtime_error("tick failed");
  });
  Disposable good = Observable<>::EveryUpdate().Subscribe([&](int64_t) { ++others; });
  app.StepFrames(3);
  // The exception ends only the subscription that threw it: one call and one logged error in three
  // frames, while the other subscriber gets all three.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 3);
  EXPECT_EQ(console.Count(LogType::Error), 1u);
  EXPECT_TRUE(console.Contains("tick failed"));
}

TEST_F(EveryUpdateTest, IntervalEmitsOncePerPeriod) {
  struct Case {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    // Counted from the start of the case. At scale 2 a 0.25 s frame advances 0.5 s, so the
    // one-second period ends at every second frame: 2, 4, 6 and so on.
    std::vector<int64_t> framesOfEmissions;  // 0.25 s frames, 12 of them
  };
  const Case cases[] = {
      {"scaled", 1.0f, false, {4, 8, 12}},
      {"scaled at double speed", 2.0f, false, {2, 4, 6, 8, 10, 12}},
      {"scaled, time stopped", 0.0f, false, {}},
      {"unscaled, time stopped", 0.0f, true, {4, 8, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Time::setTimeScale(c.timeScale);
    // The app runs on from case to case, so frames are counted relative to this one.
    const int64_t start = Time::frameCount();
    std::vector<int64_t> frames, values;
    Disposable d = Observable<>::Interval(1.0f, c.ignoreTimeScale).Subscribe([&](int64_t v) {
      values.push_back(v);
      frames.push_back(Time::frameCount() - start);
    });
    app.StepFrames(12, 0.25f);
    EXPECT_EQ(frames, c.framesOfEmissions);
    // Interval numbers its emissions from 0.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], static_cast<int64_t>(i));
  }
}

TEST_F(EveryUpdateTest, IntervalDoesNotReplayPeriodsALongFrameSkipped) {
  int count = 0;
  Disposable d = Observable<>::Interval(0.1f).Subscribe([&](int64_t) { ++count; });
  app.Step(0.3f);  // three periods in one frame
  EXPECT_EQ(count, 1);
  // The two skipped periods are not made up later either: this frame brings one emission, for its
  // own period.
  app.Step(0.1f);
  EXPECT_EQ(count, 2);
}

TEST_F(EveryUpdateTest, TimerEmitsOnceThenCompletes) {
  Disposable d = Observable<>::Timer(0.5f).Subscribe([&](int64_t v) { log.push_back("next" + std::to_string(v)); },
                                                     [&] { log.push_back("done"); });
  // 0.4 s have passed, short of the 0.5 s due time.
  app.StepFrames(4, 0.1f);
  EXPECT_TRUE(log.empty());
  // This goes on to 0.7 s, well past the due time, so rounding in the summed steps cannot decide
  // the result.
  app.StepFrames(3, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"next0", "done"}));
  EXPECT_EQ(FrameHub::Current().size(), 0u);
}

TEST_F(EveryUpdateTest, TakeWhileEndsTheFrameSubscription) {
  int remaining = 3;
  Disposable d = Observable<>::EveryUpdate()
                     .TakeWhile([&](int64_t) { return remaining > 0; })
                     .Subscribe([&](int64_t) { --remaining; }, [&] { log.push_back("done"); });
  // The predicate sees 3, 2 and 1 and lets all three through. It first reads 0 in the fourth
  // frame, so the subscription is still counted here and completes one Step later.
  app.StepFrames(3);
  EXPECT_EQ(FrameHub::Current().size(), 1u);
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
  EXPECT_EQ(FrameHub::Current().size(), 0u);
}

// Handles kept past their Application: one still live, one whose subscriber
// threw and was dropped, one disposed already. Disposing them touches nothing
// of the hub that went, and the next Application's hub starts empty.
TEST_F(EveryUpdateTest, HandlesOutlivingTheirHubAreHarmlessAndTheNextHubStartsEmpty) {
  int calls = 0;
  Disposable live = Observable<>::EveryUpdate().Subscribe([&](int64_t) { ++calls; });
  // Subscribes on the hub directly, without an Observable in between; the throw must drop this
  // entry in the same way.
  Disposable dropped = FrameHub::Current().Subscribe([](int64_t) { throw std::runtime_error("tick failed"); });
  Disposable done = Observable<>::Interval(0.1f).Subscribe([&](int64_t) { ++calls; });
  app.Step(0.1f);
  done.Dispose();
  // One call from live and one from the interval, whose 0.1 s period ended in this frame.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(FrameHub::Current().size(), 1u);

  StartApplication();
  live.Dispose();
  dropped.Dispose();
  done.Dispose();
  EXPECT_EQ(FrameHub::Current().size(), 0u);
  Disposable next = Observable<>::EveryUpdate().Subscribe([&](int64_t) { ++calls; });
  app.Step();
  // Only the new subscription adds a call; live does not carry over to the new hub.
  EXPECT_EQ(calls, 3);
}
