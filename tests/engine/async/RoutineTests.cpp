/*
 * Checks routines, coroutines that belong to a component and stop with it. Calling a routine
 * function only builds the routine; StartRoutine runs it to its first wait, and later segments run
 * as frames are stepped. The shared component writes its progress to the test's log, and guards in
 * its coroutine frames count how many have been freed. Together they show both that a stopped
 * routine runs no further and that its frame is gone.
 */
#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::AsyncTest;
using asynctest::Boom;
using asynctest::Guard;

namespace {
using RoutineTest = AsyncTest;

// Both pointers lead to variables of the test and must be set before a routine starts, since the
// bodies use them without a check.
struct Walker : MonoBehaviour {
  std::vector<std::string>* log = nullptr;
  int* freed = nullptr;

  Routine Walk(std::string name, int steps) {
    // Lives in the coroutine frame, so the counter rises once whether the routine finishes or is
    // stopped halfway.
    Guard guard(freed);
    for (int i = 0; i < steps; ++i) {
      log->push_back(name + std::to_string(i));
      co_await WaitForSeconds(1);
    }
    log->push_back(name + " done");
  }
  Routine Leg(std::string name) {
    Guard guard(freed);
    log->push_back(name + " leg");
    co_await NextFrame();
    log->push_back(name + " leg back");
  }
  // Has no guard of its own: the counter reflects only its two legs.
  Routine Trip() {
    log->push_back("trip");
    co_await Leg("a");
    co_await Leg("b");
    log->push_back("trip done");
  }
};

class RoutineFixture : public RoutineTest {
 protected:
  void SetUp() override {
    walker = GameObject::Create("walker")->AddComponent<Walker>();
    walker->log = &log;
    walker->freed = &freed;
  }
  Walker* walker = nullptr;
  int freed = 0;
};
}  // namespace

TEST_F(RoutineFixture, FirstSegmentRunsAtStartThenEachWaitInTheTasksPhase) {
  RoutineHandle h = StartRoutine(walker, walker->Walk("w", 2));
  EXPECT_EQ(log, (std::vector<std::string>{"w0"}));
  EXPECT_TRUE(h.IsRunning());
  // Four frames of 0.25 s make up the one second that the routine waits between steps.
  app.StepFor(1.0, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"w0", "w1"}));
  app.StepFor(1.0, 0.25f);
  EXPECT_EQ(log.back(), "w done");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(freed, 1);
}

TEST_F(RoutineFixture, NestedRoutinesRunInlineAndHandBack) {
  StartRoutine(walker, walker->Trip());
  EXPECT_EQ(log, (std::vector<std::string>{"trip", "a leg"}));
  app.Step();
  // One frame carries the end of leg "a", the return to the outer routine and the start of leg
  // "b"; handing back costs no extra frame.
  EXPECT_EQ(log, (std::vector<std::string>{"trip", "a leg", "a leg back", "b leg"}));
  app.Step();
  EXPECT_EQ(log.back(), "trip done");
  EXPECT_EQ(freed, 2);
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumesAndIsFreedWithItsNestedOnes) {
  RoutineHandle trip = StartRoutine(walker, walker->Trip());
  RoutineHandle walk = StartRoutine(walker, walker->Walk("w", 5));
  StopRoutine(walker, trip);
  EXPECT_FALSE(trip.IsRunning());
  EXPECT_EQ(freed, 1);  // the nested leg's frame went with it
  // Long enough for the stopped trip to have resumed many times over, yet only the walk adds a
  // line.
  app.StepFor(1.0, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"trip", "a leg", "w0", "w1"}));
  StopAllRoutines(walker);
  EXPECT_FALSE(walk.IsRunning());
  app.StepFor(3.0, 0.25f);
  EXPECT_EQ(log.size(), 4u);
  // One for leg "a", the only leg begun, and one for the walk.
  EXPECT_EQ(freed, 2);
}

TEST_F(RoutineFixture, OwnerDisabledOrDestroyedStopsItsRoutines) {
  struct Case {
    const char* name;
    std::function<void(Walker*)> end;
  };
  const Case cases[] = {
      {"component disabled", [](Walker* w) { w->setEnabled(false); }},
      {"object deactivated", [](Walker* w) { w->gameObject()->SetActive(false); }},
      {"destroyed", [](Walker* w) { GameObject::Destroy(w->gameObject()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = GameObject::Create("w")->AddComponent<Walker>();
    std::vector<std::string> wlog;
    int wfreed = 0;
    w->log = &wlog;
    w->freed = &wfreed;
    RoutineHandle h = StartRoutine(w, w->Walk("w", 5));
    // The routine is suspended after "w0" at this point, so nothing after its first wait may run,
    // however the owner ends.
    c.end(w);
    app.StepFor(2.0, 0.25f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(wlog, (std::vector<std::string>{"w0"}));
    EXPECT_EQ(wfreed, 1);
  }
}

TEST_F(RoutineFixture, RoutineThatDisablesItsOwnerEndsAtItsNextWait) {
  auto selfStop = [](Walker* w) -> Routine {
    w->log->push_back("before");
    // Stopping does not cut off code that is already running: the segment goes on to its next wait
    // and ends there.
    w->setEnabled(false);
    w->log->push_back("same segment");
    co_await NextFrame();
    w->log->push_back("never");
  };
  RoutineHandle h = StartRoutine(walker, selfStop(walker));
  EXPECT_FALSE(h.IsRunning());
  app.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "same segment"}));
}

TEST_F(RoutineFixture, RefusedOnAnInactiveOwner) {
  walker->setEnabled(false);
  RoutineHandle h = StartRoutine(walker, walker->Walk("w", 1));
  // A refused start still returns a handle, which simply reports that nothing is running.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.empty());  // its body never ran
  EXPECT_TRUE(console.Contains(LogType::Error, "Routine not started"));
}

TEST_F(RoutineFixture, ExceptionIsLoggedWithTheOwnerAndNestedOnesReachTheCaller) {
  auto failing = [](Walker* w) -> Routine {
    w->log->push_back("failing");
    co_await NextFrame();
    throw Boom();
  };
  auto caller = [failing](Walker* w) -> Routine {
    try {
      // The nested routine's exception surfaces at this await, one level up, before it could be
      // treated as unhandled.
      co_await failing(w);
    } catch (const Boom&) {
      w->log->push_back("caught");
    }
  };
  StartRoutine(walker, caller(walker));
  StartRoutine(walker, failing(walker));
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"failing", "failing", "caught"}));
  // Two routines threw but one was caught by its caller, so the single entry comes from the
  // routine started directly.
  ASSERT_EQ(console.Count(LogType::Error), 1u);
  EXPECT_EQ(console.entries().back().context, walker);
}

TEST_F(RoutineFixture, WaitUntilInARoutine) {
  bool open = false;
  auto gate = [&](Walker* w) -> Routine {
    co_await WaitUntil([&] { return open; });
    w->log->push_back("through");
  };
  StartRoutine(walker, gate(walker));
  app.StepFrames(2);
  EXPECT_TRUE(log.empty());
  open = true;
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"through"}));
}

TEST_F(RoutineFixture, PredicateThatStopsItsOwnRoutineFreesItSafely) {
  auto gate = [](Walker* w) -> Routine {
    Guard guard(w->freed);
    co_await WaitUntil([w] {
      // Stops the routine while the loop is still inside its predicate. The true returned next
      // must not resume a frame that has been given up.
      w->gameObject()->SetActive(false);  // stops this very routine mid-poll
      return true;
    });
    w->log->push_back("never");
  };
  StartRoutine(walker, gate(walker));
  app.Step();
  EXPECT_EQ(freed, 1);
  EXPECT_TRUE(log.empty());
  // One more frame, to show that no trace of the stopped wait is left for the loop to poll.
  app.Step();
}
