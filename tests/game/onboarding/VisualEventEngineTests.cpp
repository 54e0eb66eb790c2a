/*
 * Plays visual events frame by frame on a hand clock and compares the hooks they log with the
 * expected order. Probe steps and managers write into one shared log, so the nesting of a
 * manager's play, its children and its end can be read from a single list. A TutorialManager plays
 * the step that the saved scene index points to, and a finished member raises that index. The
 * tests cover delays, held waits, skipped and failing steps, saved positions and the replay key. A
 * play moves on only as the test steps frames, so the number of frames stepped matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/input/KeyCode.h"
#include "game/onboarding/visual/DynamicVisualDataContainer.h"
#include "game/onboarding/visual/DynamicVisualEventManager.h"
#include "game/onboarding/visual/TutorialManager.h"
#include "game/onboarding/visual/TutorialStateData.h"
#include "tests/game/onboarding/VisualEventFixture.h"

using DynamicVisualEventSystem::BaseVisualEventState;
using DynamicVisualEventSystem::DynamicVisualEventManager;
using DynamicVisualEventSystem::StatePassChecker;
using DynamicVisualEventSystem::TutorialManager;
using onboardingtest::ProbeStep;
using Strings = std::vector<std::string>;

namespace {

class VisualEventEngineTest : public onboardingtest::VisualEventTest {
 protected:
  // The handles are released because the hooks must outlast this call. Each name is copied into
  // its lambda, since the parameter may be gone by the time the hook runs.
  DynamicVisualEventManager* Manager(const std::string& name,
                                     std::vector<DynamicVisualEventSystem::BaseVisualEvent*> children) {
    auto* manager = engine::GameObject::Create(name)->AddComponent<DynamicVisualEventManager>();
    manager->VisualEvents = std::move(children);
    // The manager's own hooks, in the same log as its children's.
    manager->OnPlayEvent.Add([this, name] { log.push_back(name + ".play"); }).Release();
    manager->OnEndEvent.Add([this, name] { log.push_back(name + ".endEvent"); }).Release();
    return manager;
  }
  // Builds the manager but plays nothing yet: step 0 starts when the first frame runs its Start.
  // Tests use that gap to attach further hooks.
  TutorialManager* Steps(std::vector<DynamicVisualEventManager*> steps) {
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    tutorial->dynamicVisualEventManagers = std::move(steps);
    return tutorial;
  }
};

// A frame is 0.1 long and the delay ends once the elapsed time reaches it. For 0.25 that takes
// three updates, and for 0.05 a single one. Zero and negative delays skip the update phase.
TEST_F(VisualEventEngineTest, TheDelayGivesOneUpdatePerFrameBeforeTheWait) {
  struct Case {
    float delay;
    Strings hooks;
  };
  const Case cases[] = {
      {0.0f, {"s.start", "s.end"}},
      {-1.0f, {"s.start", "s.end"}},
      // The elapsed delay reaches 0.1, 0.2 and 0.3.
      {0.25f, {"s.start", "s.update", "s.update", "s.update", "s.end"}},
      {0.05f, {"s.start", "s.update", "s.end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    log.clear();
    ProbeStep* step = Probe("s");
    step->DelayTime = c.delay;
    engine::Task<> play = step->OnPlay();
    // The first phase is reached within the call itself: a positive delay stops in Update, while
    // the others go straight to Wait.
    EXPECT_EQ(step->baseVisualEventState, c.delay > 0 ? BaseVisualEventState::Update : BaseVisualEventState::Wait);
    // Nothing ends within the call that starts the play.
    EXPECT_FALSE(play.IsCompleted());
    // Six frames are more than the longest case needs, so a play that is still open afterwards is
    // stuck and not merely slow.
    app.StepFrames(6, kFrame);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(log, c.hooks);
    EXPECT_EQ(step->baseVisualEventState, BaseVisualEventState::End);
  }
}

// The default wait lasts as long as waiterList holds an id. Adding the same id twice leaves one
// entry, so a single Release is enough to end it.
TEST_F(VisualEventEngineTest, AnIdHoldsTheDefaultWaitUntilItIsRemoved) {
  ProbeStep* step = Probe("s");
  step->Hold();
  step->Hold();           // an id is held once
  step->RemoveID(12345);  // not held: no change
  EXPECT_EQ(step->waiterList, std::vector<int32_t>{step->GetInstanceID()});
  engine::Task<> play = step->OnPlay();
  app.StepFrames(5, kFrame);
  EXPECT_FALSE(play.IsCompleted());
  EXPECT_EQ(step->baseVisualEventState, BaseVisualEventState::Wait);
  step->Release();
  EXPECT_FALSE(play.IsCompleted());  // the next frame's check ends it
  app.Step(kFrame);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(log, (Strings{"s.start", "s.end"}));
}

// When the read checker is already passed, the manager raises its end event and nothing else: no
// play hook, no child, no start or finish announcement, and no change of the saved index. Its
// state stays NONE because it enters no phase.
TEST_F(VisualEventEngineTest, AStepWhoseReadCheckerPassedRunsOnlyItsEnd) {
  auto* passed = engine::GameObject::Create("Flag")->AddComponent<StatePassChecker>();
  passed->PassState = true;
  ProbeStep* child = Probe("child");
  DynamicVisualEventManager* step = Manager("m", {child});
  step->statePassCheckerRead = passed;
  int started = 0, finished = 0;
  engine::Subscription s = DynamicVisualEventManager::StartVisualEvent().Add([&](auto*) { ++started; });
  engine::Subscription f = DynamicVisualEventManager::FinishVisualEvent().Add([&](auto*) { ++finished; });
  Steps({step});
  app.StepFrames(3, kFrame);  // its Start plays step 0

  EXPECT_EQ(log, Strings{"m.endEvent"});
  EXPECT_EQ(step->baseVisualEventState, BaseVisualEventState::NONE);
  EXPECT_EQ(started + finished, 0);
  EXPECT_EQ(SavedIndex(kVillage), -100);  // never written
}

// The null entry is passed over silently and the manager's own entry with an error line, which is
// why exactly one error is expected. The two real children then play one after the other.
TEST_F(VisualEventEngineTest, ChildrenPlayInOrderAndASelfEntryIsSkippedWithALine) {
  ProbeStep* a = Probe("a");
  ProbeStep* b = Probe("b");
  a->Hold();
  DynamicVisualEventManager* m = Manager("m", {});
  // The list is set after the manager exists, because it has to contain the manager itself.
  m->VisualEvents = {nullptr, m, a, b};
  Strings announced;
  engine::Subscription s =
      DynamicVisualEventManager::StartVisualEvent().Add([&](auto*) { announced.push_back("start"); });
  engine::Subscription f =
      DynamicVisualEventManager::FinishVisualEvent().Add([&](auto*) { announced.push_back("finish"); });
  m->VisualManagerPlay();
  app.StepFrames(3, kFrame);
  // b waits for a.
  EXPECT_EQ(log, (Strings{"m.play", "a.start"}));
  EXPECT_EQ(m->baseVisualEventState, BaseVisualEventState::Wait);
  a->Release();
  app.StepFrames(3, kFrame);
  EXPECT_EQ(log, (Strings{"m.play", "a.start", "a.end", "b.start", "b.end", "m.endEvent"}));
  EXPECT_EQ(announced, (Strings{"start", "finish"}));
  EXPECT_EQ(console.Messages(engine::LogType::Error), Strings{"You're looping yourself!!!!!!!"});
}

// The probe logs its start before it throws, so "a.start" is present while "a.end", everything of
// b and the manager's end are missing. The exception ends up as an error line in the console and
// does not reach the frame loop.
TEST_F(VisualEventEngineTest, AThrowingChildStopsTheStepAndTheIndexStays) {
  ProbeStep* a = Probe("a");
  ProbeStep* b = Probe("b");
  a->throwOnStart = true;
  DynamicVisualEventManager* m = Manager("m", {a, b});
  int finished = 0;
  engine::Subscription f = DynamicVisualEventManager::FinishVisualEvent().Add([&](auto*) { ++finished; });
  Steps({m});
  app.StepFrames(3, kFrame);
  EXPECT_EQ(log, (Strings{"m.play", "a.start"}));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(SavedIndex(kVillage), -100);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "a failed"));
}

// The nested manager is a child of the first and not in the tutorial's own list. If its finish
// were counted too, the saved index would be 3 and not 2.
TEST_F(VisualEventEngineTest, OnlyAFinishedMemberRaisesTheSceneIndex) {
  ProbeStep* leaf = Probe("leaf");
  DynamicVisualEventManager* nested = Manager("nested", {leaf});
  DynamicVisualEventManager* first = Manager("first", {nested});
  DynamicVisualEventManager* second = Manager("second", {Probe("leaf2")});
  TutorialManager* tutorial = Steps({first, second});
  // The next step plays once the index has risen, as a scene binds it.
  first->OnEndEvent.Add([tutorial] { tutorial->NextState(); }).Release();
  app.StepFrames(8, kFrame);
  EXPECT_EQ(log, (Strings{"first.play", "nested.play", "leaf.start", "leaf.end", "nested.endEvent", "first.endEvent",
                          "second.play", "leaf2.start", "leaf2.end", "second.endEvent"}));
  // Two members finished; the nested manager's finish counted for nothing.
  EXPECT_EQ(SavedIndex(kVillage), 2);
  // The other scene's number is its own.
  EXPECT_EQ(SavedIndex("03_Warzone"), -100);
}

// With no key the first step plays, as with a saved 0. An index of 2 for two steps and one of -1
// are both outside the list, and neither logs an error.
TEST_F(VisualEventEngineTest, TheSavedStepPlaysAtStartAndAnIndexOutsideTheListPlaysNothing) {
  struct Case {
    int saved;  // -100: no key
    Strings hooks;
  };
  const Case cases[] = {
      {-100, {"s0.start", "s0.end"}},
      {1, {"s1.start", "s1.end"}},
      {2, {}},  // the number of steps: every step was played
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    log.clear();
    // The preferences outlast a round, so this case has to delete the key that could otherwise be
    // left from earlier play.
    if (c.saved == -100)
      engine::PlayerPrefs::DeleteKey("02_VillageStateIndex");
    else
      Global::TutorialStateData::SetStateIndex(c.saved);
    TutorialManager* tutorial = Steps({Manager("m0", {Probe("s0")}), Manager("m1", {Probe("s1")})});
    app.StepFrames(4, kFrame);
    // The managers log into the same list, with names that begin with m. Keeping the lines that
    // begin with s leaves the children's hooks alone.
    Strings children;
    for (const std::string& line : log)
      if (line.rfind("s", 0) == 0) children.push_back(line);
    EXPECT_EQ(children, c.hooks);
    // The old tutorial goes before the next round, and a frame is stepped so that it is out of the
    // way before the log is cleared.
    engine::GameObject::Destroy(tutorial->gameObject());
    app.Step(kFrame);
  }
  EXPECT_TRUE(console.Messages(engine::LogType::Error).empty());
}

// A skipped step leaves the index where it was, so NextState, called from inside the step's end
// event, points at the same step again. Starting it once more would skip and call NextState
// without end; the single log line shows that this does not happen.
TEST_F(VisualEventEngineTest, AStepThatSkipsItselfAndCallsNextStateIsNotStartedAgain) {
  auto* passed = engine::GameObject::Create("Flag")->AddComponent<StatePassChecker>();
  passed->PassState = true;
  DynamicVisualEventManager* step = Manager("m", {Probe("child")});
  step->statePassCheckerRead = passed;
  TutorialManager* tutorial = Steps({step});
  // Added before the first frame is stepped, because the step plays and ends during Start.
  step->OnEndEvent.Add([tutorial] { tutorial->NextState(); }).Release();
  app.StepFrames(2, kFrame);
  EXPECT_EQ(log, Strings{"m.endEvent"});
}

TEST_F(VisualEventEngineTest, TheVKeyReplaysOnlyAStepThatIsNotPlaying) {
  ProbeStep* child = Probe("child");
  child->Hold();
  DynamicVisualEventManager* step = Manager("m", {child});
  Steps({step});
  app.StepFrames(2, kFrame);
  // Press and release take a frame of their own, so the next call counts as a new press.
  auto pressV = [&] {
    engine::InputFeed::Key(engine::KeyCode::V, true);
    app.Step(kFrame);
    engine::InputFeed::Key(engine::KeyCode::V, false);
    app.Step(kFrame);
  };
  pressV();  // still waiting on its child
  EXPECT_EQ(log, (Strings{"m.play", "child.start"}));
  child->Release();
  app.StepFrames(2, kFrame);
  // Finished: the index rose past the only step, so V finds nothing to play.
  pressV();
  EXPECT_EQ(log, (Strings{"m.play", "child.start", "child.end", "m.endEvent"}));
  // Setting the index back to 0 makes the finished step playable again. The step and its child
  // then run through their full sequence a second time.
  Global::TutorialStateData::SetStateIndex(0);
  pressV();
  app.StepFrames(2, kFrame);
  EXPECT_EQ(log, (Strings{"m.play", "child.start", "child.end", "m.endEvent", "m.play", "child.start", "child.end",
                          "m.endEvent"}));
}

// The default is that of the element type: an empty string for text and a null pointer for
// pointers. Both bounds are tried, with the size of the list as the first index that is too high.
TEST(DynamicVisualDataContainerTest, AnIndexOutsideTheListGivesTheDefault) {
  DynamicVisualEventSystem::DynamicVisualDataContainer<std::string> texts;
  texts.Data = {"a", "b"};
  DynamicVisualEventSystem::DynamicVisualDataContainer<const int*> refs;
  const int one = 1;
  refs.Data = {&one};
  EXPECT_EQ(texts.GetData(1), "b");
  EXPECT_EQ(texts.GetData(-1), "");
  EXPECT_EQ(texts.GetData(2), "");
  EXPECT_EQ(refs.GetData(0), &one);
  EXPECT_EQ(refs.GetData(1), nullptr);
}

}  // namespace
