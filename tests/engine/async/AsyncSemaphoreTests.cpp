/*
 * Drives a counting semaphore whose waits are tasks, mostly through a helper coroutine that writes
 * the outcome of its wait to the shared log. A wait ends by taking a permit, by its time-out, or
 * by cancellation through a token or Dispose. Coroutines run up to their first wait when called,
 * so calling order is queue order. Endings that need no clock show up without a frame being
 * stepped; time-outs need the application to step.
 */
#include "engine/async/AsyncSemaphore.h"

#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::AsyncTest;
using asynctest::Guard;

namespace {
using AsyncSemaphoreTest = AsyncTest;

// Waits, then notes how the wait ended.
Task<> Take(AsyncSemaphore& sem, std::vector<std::string>& log, std::string name, int timeout = -1,
            CancellationToken token = {}) {
  try {
    // A time-out is an ordinary false result, while cancellation arrives as an exception; the two
    // leave different log lines.
    bool got = co_await sem.WaitAsync(timeout, token);
    log.push_back(name + (got ? " got it" : " timed out"));
  } catch (const OperationCanceledException&) {
    log.push_back(name + " cancelled");
  }
}
}  // namespace

TEST_F(AsyncSemaphoreTest, AFreePermitIsTakenAtOnce) {
  AsyncSemaphore sem(2, 2);
  Task<bool> first = sem.WaitAsync();
  // With a permit free the time-out never matters: the task is complete on return, though no frame
  // is stepped.
  Task<bool> second = sem.WaitAsync(5000);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(first.GetResult());
  EXPECT_TRUE(second.GetResult());
  EXPECT_EQ(sem.CurrentCount(), 0);
  Task<bool> tryOnly = sem.WaitAsync(0);  // none left: a zero time-out only tries
  ASSERT_TRUE(tryOnly.IsCompleted());
  EXPECT_FALSE(tryOnly.GetResult());
}

TEST_F(AsyncSemaphoreTest, ReleaseHandsThePermitToTheOldestWaiter) {
  AsyncSemaphore sem(0, 1);
  Task<> a = Take(sem, log, "a");
  Task<> b = Take(sem, log, "b");
  Task<> c = Take(sem, log, "c");
  app.Step();
  EXPECT_TRUE(log.empty());
  // Resumes "a" inside the call, which is why "a got it" is logged before "released".
  sem.Release();
  log.push_back("released");
  EXPECT_EQ(sem.CurrentCount(), 0);  // handed over, not counted
  sem.Release();
  sem.Release();
  EXPECT_EQ(log, (std::vector<std::string>{"a got it", "released", "b got it", "c got it"}));
  // The queue is empty by now, so this fourth permit is kept and the count goes from 0 to 1.
  sem.Release();
  EXPECT_EQ(sem.CurrentCount(), 1);
}

TEST_F(AsyncSemaphoreTest, AWaitTimesOutAfterItsRealTime) {
  AsyncSemaphore sem(0);
  Time::setTimeScale(0);  // game time stands still; the time-out runs on real time
  Task<> t = Take(sem, log, "waiter", 5000);
  // 4.9 s in steps of 0.1 s stays just short of the 5000 ms limit; the two frames after it reach
  // about 5.1 s, leaving room for rounding.
  app.StepFor(4.9, 0.1f);
  EXPECT_TRUE(log.empty());
  app.StepFrames(2, 0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"waiter timed out"});
  // It left the queue: the next permit is counted, not handed to it.
  sem.Release();
  EXPECT_EQ(sem.CurrentCount(), 1);
}

TEST_F(AsyncSemaphoreTest, CancellingTheTokenEndsTheWait) {
  AsyncSemaphore sem(0);
  CancellationTokenSource cts;
  Task<> a = Take(sem, log, "a", 5000, cts.Token());
  Task<> b = Take(sem, log, "b");
  cts.Cancel();
  EXPECT_EQ(log, std::vector<std::string>{"a cancelled"});
  sem.Release();  // to b, the oldest left
  EXPECT_EQ(log.back(), "b got it");

  // A token cancelled already fails the wait without taking the free permit.
  sem.Release();
  Task<bool> late = sem.WaitAsync(-1, cts.Token());
  EXPECT_TRUE(late.IsCanceled());
  EXPECT_EQ(sem.CurrentCount(), 1);
  // Goes past the 5 s time-out of "a": had it outlived the cancellation, a third log line would
  // appear.
  app.StepFor(6, 0.5f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(AsyncSemaphoreTest, DisposeCancelsThePendingWaitsAndLaterCallsStaySafe) {
  AsyncSemaphore sem(0);
  Task<> a = Take(sem, log, "a");
  Task<> b = Take(sem, log, "b", 1000);
  // Both waiters resume inside Dispose, oldest first, with the cancellation exception.
  sem.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a cancelled", "b cancelled"}));
  EXPECT_TRUE(sem.WaitAsync().IsCanceled());
  EXPECT_NO_THROW(sem.Release());
  EXPECT_NO_THROW(sem.Dispose());
  app.StepFor(2, 0.5f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AsyncSemaphoreTest, DestroyingItFreesThePendingWaitsWithoutResumingThem) {
  int freed = 0;
  bool resumed = false;
  // The closure has to outlive its coroutine, because the frame reaches the captured variables
  // through it. It is therefore declared outside the block that ends the semaphore.
  auto wait = [&](AsyncSemaphore& s) -> Task<> {
    Guard g(&freed);
    co_await s.WaitAsync(1000);
    resumed = true;
  };
  {
    AsyncSemaphore sem(0);
    // Nobody keeps the task, so the suspended frame depends on the semaphore's destructor to be
    // freed.
    wait(sem).Forget();
  }
  EXPECT_EQ(freed, 1);
  // Steps beyond the 1000 ms time-out, which must not wake the frame that is already gone.
  app.StepFor(2, 0.5f);
  EXPECT_FALSE(resumed);
}

TEST_F(AsyncSemaphoreTest, TheCountNeverRisesAboveItsMaximum) {
  AsyncSemaphore one(1);
  // A single argument of 1 also gives a maximum of 1, so this release is refused and the count is
  // left as it was.
  EXPECT_THROW(one.Release(), InvalidOperationError);
  EXPECT_EQ(one.CurrentCount(), 1);

  AsyncSemaphore two(0, 2);
  two.Release();
  two.Release();
  EXPECT_THROW(two.Release(), InvalidOperationError);
  EXPECT_EQ(two.CurrentCount(), 2);

  struct Bad {
    int initial, max;
  };
  // In turn: a negative start, a start above the maximum, and a maximum that admits no permit.
  for (Bad bad : {Bad{-1, 1}, Bad{2, 1}, Bad{0, 0}}) {
    SCOPED_TRACE(std::to_string(bad.initial) + "/" + std::to_string(bad.max));
    EXPECT_THROW(AsyncSemaphore(bad.initial, bad.max), ArgumentError);
  }
  // -1 means no time-out; anything lower, like this, is rejected by the call itself rather than
  // through the returned task.
  EXPECT_THROW(two.WaitAsync(-2), ArgumentError);
}
