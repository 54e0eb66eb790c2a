/*
 * Checks the contract between cancellation sources, their tokens and the callbacks registered on
 * them. Cancel runs the callbacks synchronously, so results are asserted right after it and no
 * frame is stepped. The cases cover removing callbacks, failing ones, disposal of the source, and
 * sources linked to parent tokens.
 */
#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::AsyncTest;

namespace {
using CancellationTest = AsyncTest;
}

TEST_F(CancellationTest, DefaultTokenIsNeverCancelled) {
  CancellationToken none;
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  bool called = false;
  auto reg = none.Register([&] { called = true; });
  // A token without a source has nothing to hook into, so the registration it returns is empty and
  // tests false.
  EXPECT_FALSE(reg);
  EXPECT_FALSE(called);
}

TEST_F(CancellationTest, CallbacksRunOnceInOrderAndRegistrationsUnregister) {
  CancellationTokenSource cts;
  CancellationToken token = cts.Token();
  auto a = token.Register([&] { log.push_back("a"); });
  auto dropped = token.Register([&] { log.push_back("dropped"); });
  // The exception stays inside Cancel: it is logged as an error, and "c", registered later, still
  // runs.
  auto b = token.Register([&] { throw std::runtime_error("bad callback"); });
  auto c = token.Register([&] { log.push_back("c"); });
  dropped.Dispose();
  cts.Cancel();
  // The second call changes nothing; otherwise "a" and "c" would be logged twice.
  cts.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(console.Contains(LogType::Error, "bad callback"));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
  // Registering on a cancelled token runs the callback at once.
  auto late = token.Register([&] { log.push_back("late"); });
  EXPECT_EQ(log.back(), "late");
}

TEST_F(CancellationTest, CallbackMayUnregisterALaterOne) {
  CancellationTokenSource cts;
  // Declared ahead of the first callback, which captures it by reference, and filled in only
  // afterwards. That works because the callback does not run before Cancel.
  CancellationTokenRegistration second;
  auto first = cts.Token().Register([&] {
    log.push_back("first");
    // Happens while Cancel is working through the callbacks, so a removal must also count for one
    // that has not been reached yet.
    second.Dispose();
  });
  second = cts.Token().Register([&] { log.push_back("second"); });
  cts.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(CancellationTest, DisposedSourceIsInertAndItsTokensStaySafe) {
  CancellationToken token;
  {
    CancellationTokenSource cts;
    token = cts.Token();
    cts.Dispose();
    EXPECT_TRUE(cts.IsDisposed());
    EXPECT_NO_THROW(cts.Cancel());
    // A token requested after disposal behaves like a default one, unlike the token taken earlier,
    // which still reports that it can be cancelled.
    EXPECT_FALSE(cts.Token().CanBeCanceled());
    EXPECT_FALSE(cts.IsCancellationRequested());
  }
  // The token outlived its source: still readable, never cancelled.
  EXPECT_TRUE(token.CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());

  CancellationTokenSource cancelled;
  // Cancelled first and disposed second: disposal does not erase a cancellation that has already
  // happened.
  cancelled.Cancel();
  cancelled.Dispose();
  EXPECT_TRUE(cancelled.IsCancellationRequested());
}

TEST_F(CancellationTest, LinkedSourceFollowsEitherToken) {
  // A fresh pair of parents for each round, so that the first round's cancellation cannot account
  // for the second one's result.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    CancellationTokenSource a, b;
    CancellationTokenSource linked = CreateLinkedTokenSource(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    (which == 0 ? a : b).Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
  }
  CancellationTokenSource done;
  done.Cancel();
  // A parent cancelled beforehand makes the linked source start out cancelled; the default token
  // beside it is accepted and contributes nothing.
  EXPECT_TRUE(CreateLinkedTokenSource(CancellationToken(), done.Token()).IsCancellationRequested());

  // Disposing the linked source unhooks it from its parents.
  CancellationTokenSource parent;
  {
    CancellationTokenSource linked = CreateLinkedTokenSource(parent.Token(), CancellationToken());
    auto reg = linked.Token().Register([&] { log.push_back("linked"); });
  }
  // The linked source ended with the block above, so this must not reach its callback.
  parent.Cancel();
  EXPECT_TRUE(log.empty());
}
