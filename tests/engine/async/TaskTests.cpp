/*
 * Exercises how coroutine tasks complete, fail, get cancelled and lose their handles. Most tests
 * suspend a coroutine on a completion source, settle that source from the test body and check the
 * effects on the very next line, because the waiting code runs inside the TrySet call. Tests built
 * on Delay, DelayFrame or Yield need the fixture's app to be stepped instead. Coroutines report
 * through the fixture's log or through locals captured by reference, and unobserved failures are
 * counted in its console.
 */
#include <stdexcept>

#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::AsyncTest;
using asynctest::Boom;

namespace {
using TaskTest = AsyncTest;
}

TEST_F(TaskTest, BodyRunsEagerlyAndCompletionResumesAwaiterInline) {
  TaskCompletionSource<int> source;
  // Kept in a named local because a lambda's captures live in the closure object, not in the
  // coroutine frame. A temporary closure would be gone by the time the body resumes and reads log
  // and source.
  auto inner = [&]() -> Task<int> {
    log.push_back("inner start");
    int v = co_await source.GetTask();
    log.push_back("inner got " + std::to_string(v));
    co_return v * 2;
  };
  auto outer = [&]() -> Task<> {
    int v = co_await inner();
    log.push_back("outer got " + std::to_string(v));
  };
  Task<> t = outer();
  EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
  EXPECT_FALSE(t.IsCompleted());

  // The set call nests the whole chain: inner wakes with 21, its co_return of 21 * 2 wakes outer
  // with 42, and only then does TrySetResult return.
  EXPECT_TRUE(source.TrySetResult(21));
  log.push_back("after set");
  EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner got 21", "outer got 42", "after set"}));
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_FALSE(source.TrySetResult(5));
}

TEST_F(TaskTest, CompletedFactoriesReportTheirOutcome) {
  struct Case {
    const char* name;
    Task<int> task;
    bool succeeded, faulted, canceled;
  };
  Case cases[] = {
      {"FromResult", Task<int>::FromResult(7), true, false, false},
      {"FromException", Task<int>::FromException(std::make_exception_ptr(Boom())), false, true, false},
      {"FromCanceled", Task<int>::FromCanceled(), false, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.task.IsCompleted());
    EXPECT_EQ(c.task.IsCompletedSuccessfully(), c.succeeded);
    EXPECT_EQ(c.task.IsFaulted(), c.faulted);
    EXPECT_EQ(c.task.IsCanceled(), c.canceled);
  }
  EXPECT_EQ(cases[0].task.GetResult(), 7);
  EXPECT_THROW(cases[1].task.GetResult(), Boom);
  EXPECT_THROW(cases[2].task.GetResult(), OperationCanceledException);
  EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());

  TaskCompletionSource<> pending;
  Task<> running = pending.GetTask();
  // A task still running refuses to give a result by throwing, not by blocking. The same call
  // passes once the source is set.
  EXPECT_THROW(running.GetResult(), InvalidOperationError);
  EXPECT_TRUE(pending.TrySetResult());
  EXPECT_NO_THROW(running.GetResult());
  EXPECT_EQ(console.Count(LogType::Error), 0u);  // every failure above was observed
}

TEST_F(TaskTest, AwaitRethrowsAtTheAwaitPoint) {
  TaskCompletionSource<> source;
  std::string caught;
  auto run = [&]() -> Task<> {
    try {
      co_await source.GetTask();
    } catch (const Boom& e) {
      caught = e.what();
    }
  };
  Task<> t = run();
  EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(Boom())));
  EXPECT_EQ(caught, "boom");
  // The body handled the exception, so its own task ends successfully; only the awaited task was
  // faulted.
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(TaskTest, DroppedTaskRunsOnToItsEnd) {
  int steps = 0;
  auto run = [&]() -> Task<> {
    ++steps;
    co_await Delay(0.1f);
    ++steps;
    co_await DelayFrame(2);
    ++steps;
  };
  { Task<> dropped = run(); }
  EXPECT_EQ(steps, 1);
  app.StepFor(0.1);
  EXPECT_EQ(steps, 2);
  app.StepFrames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(TaskTest, FailuresNobodyObservesAreLogged) {
  auto failLater = [&](bool cancel) -> Task<> {
    co_await Yield();
    if (cancel) throw OperationCanceledException();
    throw Boom();
  };
  failLater(false).Forget();              // fire and forget
  { Task<> dropped = failLater(false); }  // handle dropped while running
  Task<> held = failLater(false);         // completes faulted, handle dropped later
  failLater(true).Forget();               // cancellation: never logged
  Task<> observed = failLater(false);
  // One step resumes all five coroutines. The forgotten and the dropped one have no handle left,
  // so their two failures are logged here; held and observed keep theirs until someone looks or
  // lets go.
  app.Step();
  EXPECT_EQ(console.Count(LogType::Error), 2u);
  EXPECT_THROW(observed.GetResult(), Boom);
  // Replacing the last handle of a faulted task that nobody looked at is what logs it, taking the
  // count from 2 to 3. The same assignment to observed adds nothing, because GetResult has already
  // seen its failure.
  held = Task<>();
  EXPECT_EQ(console.Count(LogType::Error), 3u);
  observed = Task<>();
  EXPECT_EQ(console.Count(LogType::Error), 3u);
  EXPECT_TRUE(console.Contains(LogType::Error, "boom"));
}

TEST_F(TaskTest, OneTaskCannotBeAwaitedTwiceAtOnce) {
  TaskCompletionSource<> source;
  Task<> shared = source.GetTask();
  auto first = [&]() -> Task<> { co_await shared; };
  auto second = [&]() -> Task<> { co_await shared; };
  Task<> a = first();
  Task<> b = second();
  // The second await fails inside b and leaves the first one in place, so setting the source still
  // completes a.
  EXPECT_THROW(b.GetResult(), InvalidOperationError);
  EXPECT_TRUE(source.TrySetResult());
  EXPECT_TRUE(a.IsCompletedSuccessfully());
}

TEST_F(TaskTest, CompletionSourceResumesEveryWaiterInOrder) {
  TaskCompletionSource<std::string> source;
  // The name is taken by value so that it is copied into the coroutine frame and survives the
  // suspension. Each call also asks the source for a task of its own, which is why two waiters are
  // allowed here.
  auto wait = [&](std::string name) -> Task<> {
    std::string v = co_await source.GetTask();
    log.push_back(name + ":" + v);
  };
  Task<> a = wait("a");
  Task<> b = wait("b");
  EXPECT_TRUE(source.TrySetResult("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x"}));
  // Set already: a new task completes at once.
  EXPECT_EQ(source.GetTask().GetResult(), "x");
  EXPECT_FALSE(source.TrySetCanceled());
}

TEST_F(TaskTest, CompletionSourceCanceledEndsWaitersWithCancellation) {
  TaskCompletionSource<int> source;
  Task<int> t = source.GetTask();
  EXPECT_TRUE(source.TrySetCanceled());
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_THROW(t.GetResult(), OperationCanceledException);
}

TEST_F(TaskTest, DroppedUnsetSourceFreesItsWaiters) {
  int freed = 0;
  bool resumed = false;
  auto wait = [&](TaskCompletionSource<> source) -> Task<> {
    asynctest::Guard guard(&freed);
    Task<> inner = source.GetTask();
    // Parameters live in the coroutine frame, so a source left there would be owned by the very
    // coroutine that waits on it, and leaving the block below would not drop it.
    source = TaskCompletionSource<>();  // let go of the only copy but the one below
    co_await inner;
    resumed = true;
  };
  {
    TaskCompletionSource<> source;
    wait(std::move(source)).Forget();
  }
  // Nobody can set it any more: the detached waiter is freed, not resumed.
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenRethrowsTheFirstFailure) {
  TaskCompletionSource<> a, b, c;
  std::vector<Task<>> tasks;
  tasks.push_back(a.GetTask());
  tasks.push_back(b.GetTask());
  tasks.push_back(c.GetTask());
  Task<> all = WhenAll(std::move(tasks));
  EXPECT_TRUE(b.TrySetCanceled());
  EXPECT_TRUE(c.TrySetException(std::make_exception_ptr(Boom())));
  // Two of the three have already failed, yet the combined task stays open until a finishes. The
  // cancellation came first in time and in position, so reporting Boom shows that order alone does
  // not decide.
  EXPECT_FALSE(all.IsCompleted());
  EXPECT_TRUE(a.TrySetResult());
  ASSERT_TRUE(all.IsFaulted());  // a fault wins over a cancellation
  EXPECT_THROW(all.GetResult(), Boom);
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(TaskTest, WhenAllOfTwoGivesBothResults) {
  TaskCompletionSource<int> a;
  TaskCompletionSource<std::string> b;
  auto both = WhenAll(a.GetTask(), b.GetTask());
  EXPECT_TRUE(b.TrySetResult("two"));
  EXPECT_TRUE(a.TrySetResult(1));
  ASSERT_TRUE(both.IsCompletedSuccessfully());
  // The tuple follows the order of the arguments, not of completion: b finished first but stays
  // second.
  EXPECT_EQ(both.GetResult(), std::make_tuple(1, std::string("two")));

  TaskCompletionSource<> c, d;
  Task<> voids = WhenAll(c.GetTask(), d.GetTask());
  EXPECT_TRUE(c.TrySetResult());
  EXPECT_FALSE(voids.IsCompleted());
  EXPECT_TRUE(d.TrySetResult());
  EXPECT_TRUE(voids.IsCompletedSuccessfully());
}

TEST_F(TaskTest, WhenAnyGivesTheFirstToFinish) {
  TaskCompletionSource<> a, b;
  std::vector<Task<>> tasks;
  tasks.push_back(a.GetTask());
  tasks.push_back(b.GetTask());
  Task<int> any = WhenAny(std::move(tasks));
  EXPECT_FALSE(any.IsCompleted());
  EXPECT_TRUE(b.TrySetResult());
  ASSERT_TRUE(any.IsCompletedSuccessfully());
  // The result is the position in the vector, and b was pushed second.
  EXPECT_EQ(any.GetResult(), 1);
  // The loser's failure has nobody left to see it.
  EXPECT_TRUE(a.TrySetException(std::make_exception_ptr(Boom())));
  EXPECT_EQ(console.Count(LogType::Error), 1u);
}
