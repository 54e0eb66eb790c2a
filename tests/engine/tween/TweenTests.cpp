/*
 * Takes tweens through their whole life on a manual clock: delay, start, loops, pause, restart,
 * completion, kill, awaiting and teardown. The tests step whole frames of a quarter second and
 * compare values, callback counts and handle state with figures worked out from the time played.
 * Probe supplies a float that its tween reads and writes, with counters fed by the callbacks. The
 * last test builds its own Application, because it has to destroy it while a tween is still
 * running.
 */
#include <memory>
#include <stdexcept>

#include "tests/engine/tween/TweenFixture.h"

using namespace tweentest;

namespace {

// A float tween with its value and callbacks on show.
struct Probe {
  // The tween's lambdas hold `this`, so a Probe must stay where it is for as long as its tween can
  // be stepped.
  float value = 0;
  int starts = 0, updates = 0, completes = 0, kills = 0;
  Tween Make(float to, float duration) {
    // With linear easing, a target of 1 and a duration of 1 s, each frame of the fixture adds 0.25
    // to the value.
    return To([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this] { ++starts; })
        .OnUpdate([this] { ++updates; })
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
};

}  // namespace

TEST_F(TweenTest, MoveWaitsOutItsDelayThenStartsFromWhereTheObjectIs) {
  Tween t = Move(tr, {10, 0, 0}, 1.0f)
                .SetDelay(0.5f)
                .SetEase(Ease::Linear)
                .OnStart(Note("start"))
                .OnComplete(Note("complete"));
  Frames(1);
  tr->setPosition({2, 0, 0});  // moved during the delay: the start value is read afterwards
  Frames(1);
  EXPECT_TRUE(Near(tr->position(), {2, 0, 0}, 1e-4f));
  // Half of the way from 2 to 10 gives 6. Elapsed says 0.5 although 1 s of game time has passed,
  // since it leaves out the delay.
  Frames(2);
  EXPECT_TRUE(Near(tr->position(), {6, 0, 0}, 1e-4f));
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  Frames(2);
  EXPECT_EQ(tr->position(), Vector3(10, 0, 0));  // the end is exact
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"0.50 start", "1.50 complete"}));
}

TEST_F(TweenTest, ScaleFollowsItsEase) {
  Scale(tr, 3.0f, 1.0f).SetEase(Ease::InQuad);
  Frames(2);
  EXPECT_TRUE(Near(tr->localScale(), Vector3::one() * 1.5f, 1e-4f));  // 1 + 2 x 0.25
  Frames(2);
  EXPECT_EQ(tr->localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndSkipsOnComplete) {
  Probe p;
  Tween t = p.Make(1.0f, 1.0f);
  Frames(2);
  t.Kill();
  Frames(4);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  EXPECT_EQ(p.completes, 0);
  EXPECT_EQ(p.kills, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A dead handle takes every call quietly.
  t.Kill();
  t.Complete();
  t.Restart();
  t.Play();
  // The callback fails the test if a dead handle ever stores and runs it.
  t.SetLoops(3).OnComplete([] { FAIL(); });
  Frames(4);
  EXPECT_EQ(p.kills, 1);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndFromAnywhere) {
  struct Case {
    const char* name;
    float delay;
    int framesFirst;
    bool viaKill;
  };
  const Case cases[] = {
      {"mid-way", 0, 2, false},
      {"still in its delay", 5, 1, false},
      {"Kill(true)", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    // In the delay row only 0.25 of the 5 s have passed, so the tween has not started yet;
    // completing it must still run OnStart, which is why starts is 1 in every row.
    Tween t = p.Make(1.0f, 1.0f).SetDelay(c.delay);
    Frames(c.framesFirst);
    if (c.viaKill)
      t.Kill(true);
    else
      t.Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.completes, 1);
    // OnKill marks the end of the tween in all three rows, plain completion included.
    EXPECT_EQ(p.kills, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndPlaysAgain) {
  Probe p;
  Tween t = p.Make(1.0f, 1.0f).SetDelay(0.5f);
  Frames(4);  // 0.5 in
  t.Pause();
  t.Restart();
  EXPECT_FLOAT_EQ(p.value, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(2);  // the delay again
  EXPECT_FLOAT_EQ(p.value, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
  Frames(2);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_EQ(p.starts, 1);
  EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, LoopsRestartOrPlayEveryOtherPassBackwards) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float at1_25;  // the value 1.25 s in
    float end;
  };
  // 1.25 s is a quarter into the second pass: a restarting pass is at 0.25, a backward one at 1 -
  // 0.25 = 0.75. An even number of yoyo passes ends at the start value, an odd one at the target.
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, 0.25f, 1.0f},
      {"yoyo x2", 2, LoopType::Yoyo, 0.75f, 0.0f},
      {"yoyo x3", 3, LoopType::Yoyo, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    Tween t = p.Make(1.0f, 1.0f).SetLoops(c.loops, c.type);
    Frames(5);
    EXPECT_FLOAT_EQ(p.value, c.at1_25);
    // Stops one frame short of the end: for two loops 5 + 2 frames, then 1 more makes the 8
    // quarters of 2 s.
    Frames(4 * c.loops - 6);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(p.value, c.end);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p.completes, 1);
    EXPECT_FLOAT_EQ(t.Elapsed(), static_cast<float>(c.loops));
  }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilled) {
  Probe p;
  Tween t = p.Make(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Frames(4 * 7 + 1);  // 7.25 s: the eighth pass, a backward one
  EXPECT_TRUE(t.IsActive());
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  t.Kill();
  Frames(4);
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  // Seven finished passes have raised no OnComplete: it belongs to the end of the whole tween.
  EXPECT_EQ(p.completes, 0);

  // Complete ends the pass under way: a backward one ends at the start.
  Probe q;
  Tween u = q.Make(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Frames(5);
  u.Complete();
  EXPECT_EQ(q.value, 0.0f);
  EXPECT_EQ(q.completes, 1);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
  Probe p;
  Tween t = p.Make(1.0f, 1.0f);
  Frames(1);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(3);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  t.Play();
  Frames(1);
  EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, TimeScaleZeroStopsOnlyScaledTweens) {
  Probe scaled, unscaled;
  scaled.Make(1.0f, 1.0f);
  unscaled.Make(1.0f, 1.0f).SetUpdate(true);
  Time::setTimeScale(0);
  Frames(2);
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
  // Two frames at half speed add 2 x 0.25 x 0.5 = 0.25 to the scaled tween, which stood at 0.
  Time::setTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(scaled.value, 0.25f);
  EXPECT_EQ(unscaled.value, 1.0f);
}

TEST_F(TweenTest, ATweenMadeDuringThePassStartsNextFrame) {
  Probe later;
  Tween made;
  Probe first;
  // OnStart runs while the tweens are being updated, so the new one is added in the middle of the
  // pass. It must not be credited with the time of a frame it was not there for.
  first.Make(1.0f, 1.0f).OnStart([&] { made = later.Make(1.0f, 1.0f); });
  Frames(1);
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(later.starts, 0);
  EXPECT_EQ(made.Elapsed(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(later.value, 0.25f);
}

TEST_F(TweenTest, ATweenKilledByAnotherIsNotUpdatedAgain) {
  Probe killer, victim;
  Tween victimTween;
  // The killer is made first and takes its turn first. It captures the handle by reference because
  // victimTween is filled only afterwards.
  killer.Make(1.0f, 1.0f).OnUpdate([&] {
    if (Time::frameCount() == 2) victimTween.Kill();
  });
  victimTween = victim.Make(1.0f, 1.0f);
  Frames(1);
  EXPECT_EQ(victim.updates, 1);
  Frames(3);
  EXPECT_EQ(victim.updates, 1);  // killed before its turn in frame 2
  EXPECT_FLOAT_EQ(victim.value, 0.25f);
  EXPECT_EQ(victim.kills, 1);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndKillsOnlyItsTween) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> arm;
  };
  const Case cases[] = {
      {"OnStart", [](Tween& t) { t.OnStart([] { throw Boom(); }); }},
      {"OnUpdate", [](Tween& t) { t.OnUpdate([] { throw Boom(); }); }},
      {"OnComplete", [](Tween& t) { t.OnComplete([] { throw Boom(); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.Clear();
    Probe bad, good;
    bool badKilled = false;
    // Lasting a single frame, the tween reaches its start, update and completion in that one
    // frame, so the same step triggers whichever callback was armed.
    Tween b = bad.Make(1.0f, 0.25f).OnKill([&] { badKilled = true; });
    c.arm(b);
    Tween g = good.Make(1.0f, 1.0f);
    Frames(1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(badKilled);
    EXPECT_TRUE(console.Contains(LogType::Error, "boom"));
    EXPECT_TRUE(g.IsActive());
    Frames(3);
    EXPECT_EQ(good.value, 1.0f);
    EXPECT_EQ(good.completes, 1);
  }

  // A setter that throws is handled the same way.
  console.Clear();
  Tween s = To([] { return 0.0f; }, [](float) { throw Boom(); }, 1.0f, 1.0f);
  Frames(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(console.Count(LogType::Error), 1u);
}

TEST_F(TweenTest, KillAllAndKillTweensOfPickTheirTweens) {
  GameObject* other = GameObject::Create("other");
  Tween a = Move(tr, {1, 0, 0}, 1.0f);
  Tween b = Scale(tr, 2.0f, 1.0f);
  Tween c = Move(other->transform(), {0, 5, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_EQ(KillTweensOf(tr), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(KillAll(true), 1);
  EXPECT_EQ(other->transform()->position(), Vector3(0, 5, 0));
  EXPECT_EQ(TweenManager::Current().activeCount(), 0u);
  EXPECT_EQ(KillAll(), 0);
}

TEST_F(TweenTest, AwaitGoesOnAtCompletionAndIsCancelledByAKill) {
  // The tween and the name are taken by value, so the coroutine keeps its own copies while
  // suspended. The closure itself must outlive the tasks, as the body reaches the log through it.
  auto await = [&](Tween t, std::string name) -> Task<> {
    co_await t;
    log.push_back(name + " went on");
  };
  Probe p1, p2, p3;
  Tween completing = p1.Make(1.0f, 0.5f);
  Tween killed = p2.Make(1.0f, 1.0f);
  Tween killedCompleting = p3.Make(1.0f, 1.0f);
  Task<> a = await(completing, "completing");
  Task<> b = await(killed, "killed");
  Task<> c = await(killedCompleting, "kill(true)");
  Frames(1);
  EXPECT_FALSE(a.IsCompleted());
  Frames(1);
  EXPECT_TRUE(a.IsCompletedSuccessfully());
  // Kill settles the waiting task at once, with no frame in between, and what follows co_await is
  // skipped: the log has no line for it.
  killed.Kill();
  EXPECT_TRUE(b.IsCanceled());
  killedCompleting.Kill(true);
  EXPECT_TRUE(c.IsCompletedSuccessfully());
  EXPECT_EQ(log, (std::vector<std::string>{"completing went on", "kill(true) went on"}));

  // An ended tween answers at once by the same rule; so does an empty handle.
  EXPECT_TRUE(completing.AwaitCompletion().IsCompletedSuccessfully());
  EXPECT_TRUE(killed.AwaitCompletion().IsCanceled());
  EXPECT_TRUE(Tween().AwaitCompletion().IsCanceled());
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsItSilently) {
  int updates = 0, kills = 0;
  Tween t = Move(tr, {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnKill([&] { ++kills; });
  // The lambda captures nothing, because its closure is gone after this statement while the
  // coroutine still waits; the handle lives on as a parameter.
  Task<> waiting = [](Tween tw) -> Task<> { co_await tw; }(t);
  Frames(1);
  GameObject::Destroy(box);
  Frames(1);  // still there this frame: the tween runs on; freed at its end
  EXPECT_EQ(updates, 2);
  Frames(1);
  EXPECT_EQ(updates, 2);
  // A lost target does not count as a kill: OnKill stays silent, yet the handle is dead and the
  // await cancelled.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(waiting.IsCanceled());
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST(TweenTeardownTest, HandlesAndAwaitsOutliveTheApplication) {
  Tween survivor;
  int freed = 0;
  struct Guard {
    // A Guard is a local of the coroutine, so its destructor counts the freeing of the suspended
    // frame.
    int* n;
    ~Guard() { ++*n; }
  };
  bool resumed = false;
  {
    ManualClock clock;
    Application app{ApplicationSettings{&clock}};
    GameObject* go = GameObject::Create("go");
    survivor = Move(go->transform(), {1, 1, 1}, 1.0f).OnComplete([] { FAIL() << "no callback at teardown"; });
    [](Tween t, int* n, bool* r) -> Task<> {
      Guard g{n};
      co_await t;
      *r = true;
    }(survivor, &freed, &resumed)
                                        .Forget();
    app.Step(0.25f);
  }
  EXPECT_EQ(freed, 1);  // the waiting frame was freed, not resumed
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(survivor.IsActive());
  survivor.Complete();
  survivor.Restart();
  survivor.Kill(true);
}
