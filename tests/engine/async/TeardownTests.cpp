// Destroying an Application with suspended tasks and routines frees their
// frames without resuming them. Run under AddressSanitizer (and its leak
// checker) this also shows nothing is freed twice or left behind.
#include <memory>

#include "tests/engine/async/AsyncFixture.h"

using namespace engine;
using asynctest::Guard;

namespace {
struct Holder : MonoBehaviour {
  Task<> held;  // a task handle kept by a component
};

struct Probe {
  int freed = 0;
  int resumed = 0;
};

Task<> WaitOn(Probe* p, std::function<LoopAwaiter()> make) {
  Guard g(&p->freed);
  co_await make();
  ++p->resumed;
}

Task<> Chain(Probe* p) {
  Guard g(&p->freed);
  co_await WaitOn(p, [] { return Delay(100); });
  ++p->resumed;
}

Task<> OnSource(Probe* p, TaskCompletionSource<int> source) {
  Guard g(&p->freed);
  co_await source.GetTask();
  ++p->resumed;
}

Task<> OnScene(Probe* p) {
  Guard g(&p->freed);
  co_await SceneManager::LoadSceneAsync("Missing");
  ++p->resumed;
}

Routine Walk(Probe* p) {
  Guard g(&p->freed);
  co_await WaitForSeconds(100);
  ++p->resumed;
}

Routine Outer(Probe* p) {
  Guard g(&p->freed);
  co_await Walk(p);
  ++p->resumed;
}
}  // namespace

TEST(TeardownTest, SuspendedWorkIsFreedWithoutResuming) {
  ConsoleCapture console;
  Probe p;
  TaskCompletionSource<int> kept;  // outlives the Application, never set
  {
    ManualClock clock;
    Application app{ApplicationSettings{&clock}};
    WaitOn(&p, [] { return Delay(100); }).Forget();
    WaitOn(&p, [] { return DelayRealtime(100000); }).Forget();
    WaitOn(&p, [] { return DelayFrame(1000); }).Forget();
    WaitOn(&p, [] { return WaitUntil([] { return false; }); }).Forget();
    Chain(&p).Forget();
    OnSource(&p, kept).Forget();
    auto* holder = GameObject::Create("holder")->AddComponent<Holder>();
    holder->held = WaitOn(&p, [] { return Delay(100); });
    StartRoutine(holder, Outer(&p));
    StartRoutine(holder, Walk(&p));
    CancellationTokenSource cts;
    WaitOn(&p, [&] { return Delay(100, cts.Token()); }).Forget();
    app.StepFrames(3);
    EXPECT_EQ(p.freed, 0);
    // Started last, so that its load is still queued when the Application goes.
    OnScene(&p).Forget();
  }
  // Ten task frames (the chain has two) and three routine frames (one nested).
  EXPECT_EQ(p.freed, 13);
  EXPECT_EQ(p.resumed, 0);
  // Setting the surviving source resumes nothing of the gone Application.
  EXPECT_TRUE(kept.TrySetResult(1));
  EXPECT_EQ(p.resumed, 0);
}

TEST(TeardownTest, HandleKeptPastTheApplicationFreesItsFrameWhenDropped) {
  Probe p;
  Task<> outlives;
  {
    ManualClock clock;
    Application app{ApplicationSettings{&clock}};
    outlives = Chain(&p);
  }
  // The chain's inner task went with the loop; the outer frame waits for its handle.
  EXPECT_FALSE(outlives.IsCompleted());
  outlives = Task<>();
  EXPECT_EQ(p.freed, 2);
  EXPECT_EQ(p.resumed, 0);
}
