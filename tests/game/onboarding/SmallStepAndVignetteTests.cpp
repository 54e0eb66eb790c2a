/*
 * These tests play the small onboarding steps and the vignette changer on a stepped application,
 * so frames pass only when a test asks for them. A step's OnPlay hands back a task, which RunOut
 * drives to its end within a limited number of frames. The vignette tests share one profile
 * between the changer that writes it and the helper that reads it back. That profile must be
 * filled before the first step, because the changer's Start looks for a vignette there.
 */
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Volume.h"
#include "engine/ui/Text.h"
#include "game/onboarding/visual/OnboardingPostProcessChanger.h"
#include "game/onboarding/visual/SmallVisualEventHandlers.h"
#include "tests/game/onboarding/VisualEventFixture.h"

using namespace DynamicVisualEventSystem;
using engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

class SmallStepTest : public onboardingtest::VisualEventTest {
 protected:
  template <class T>
  T* Make(const std::string& name = "Step") {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  // Completion is checked before each step, so a play that is already over uses no frame. False
  // means the frames ran out first, which tests also use to show that a step is still waiting.
  bool RunOut(engine::Task<>& play, int frames = 5) {
    for (int i = 0; i < frames && !play.IsCompleted(); ++i) app.Step(kFrame);
    return play.IsCompleted();
  }
  // The release is fed after the step, so the frame that runs here sees the key down.
  void PressKey(engine::KeyCode key) {
    engine::InputFeed::Key(key, true);
    app.Step(kFrame);
    engine::InputFeed::Key(key, false);
  }
};

TEST_F(SmallStepTest, OneShotStepsChangeTheirTargetAtTheStartAndLeaveIt) {
  auto* panel = engine::GameObject::Create("Storyteller");
  auto* open = Make<StorytellerVisualEventHandler>();
  open->storyTellerGirlPanel = panel;
  open->isOpen = false;
  auto* label = Make<engine::ui::Text>("Label");
  label->text = "old";
  auto* clear = Make<TextUpdateVisualEventHandler>();
  clear->text = label;
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* hide = Make<UIActivatorVisualEventHandler>();
  hide->uiObjects = {a, b};
  auto* nothing = Make<TutorialStateFinishVisualEventHandler>();
  // Each step is played to its end before the next begins, and two frames at most are allowed for
  // each.
  for (BaseVisualEvent* step : std::vector<BaseVisualEvent*>{open, clear, hide, nothing}) {
    engine::Task<> play = step->OnPlay();
    EXPECT_TRUE(RunOut(play, 2));
    EXPECT_TRUE(play.IsCompletedSuccessfully());
  }
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(label->text, "");  // an empty message clears the text
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());

  // An unset target fails the play.
  auto* broken = Make<StorytellerVisualEventHandler>();
  engine::Task<> failed = broken->OnPlay();
  // The fault is already there when OnPlay returns, with no frame stepped; GetResult then throws
  // the stored error.
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_THROW(failed.GetResult(), engine::InvalidOperationError);
}

TEST_F(SmallStepTest, TestStepsWriteTheirLifeToTheConsole) {
  auto* step = Make<TestVisualEventHandler>();
  step->eventName = "welcome";
  engine::Task<> play = step->OnPlay();
  EXPECT_TRUE(RunOut(play, 2));
  // These lines are written at error level, so that is the level to read. The input step further
  // down writes at log level.
  EXPECT_EQ(console.Messages(engine::LogType::Error), (Strings{"OnStart: welcome", "OnEnd: welcome"}));
  console.Clear();
  // With a delay the step lives through several frames and adds an update line for each of two of
  // them.
  step->DelayTime = 0.15f;
  engine::Task<> delayed = step->OnPlay();
  EXPECT_TRUE(RunOut(delayed, 4));
  EXPECT_EQ(console.Messages(engine::LogType::Error),
            (Strings{"OnStart: welcome", "OnUpdate: welcome", "OnUpdate: welcome", "OnEnd: welcome"}));

  auto* input = Make<TestVisualInputEventHandler>();
  engine::Task<> waiting = input->OnPlay();
  EXPECT_FALSE(RunOut(waiting, 3));
  Press();
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_EQ(console.Messages(engine::LogType::Log),
            (Strings{"TestVisualInputEventHandler OnStart", "TestVisualInputEventHandler OnEnd"}));
}

class VignetteTest : public SmallStepTest {
 protected:
  OnboardingPostProcessChanger* Changer() {
    auto* changer = Make<OnboardingPostProcessChanger>("PostProcess");
    changer->volumeProfile = &profile;
    return changer;
  }
  // Call this only once the profile holds a vignette, since v is read straight after the lookup.
  Vector2 Pair() const {
    engine::render::Vignette* v = nullptr;
    profile.TryGet(v);
    return {v->intensity.value, v->smoothness.value};
  }
  engine::render::VolumeProfile profile;
};

TEST_F(VignetteTest, TheStartChangeRunsOverOneSecond) {
  engine::render::Vignette* vignette = profile.Add<engine::render::Vignette>();
  // Halfway lies at the mean of each pair: (0.257 + 0.43) / 2 = 0.3435 and (0.415 + 0.544) / 2 =
  // 0.4795.
  OnboardingPostProcessChanger::Write(*vignette, {0.257f, 0.415f}, {0.43f, 0.544f}, 0.5f);
  EXPECT_NEAR(vignette->intensity.value, 0.3435f, 1e-6f);
  EXPECT_NEAR(vignette->smoothness.value, 0.4795f, 1e-6f);

  Changer();
  app.Step(kFrame);  // Start: the start values, written as overrides
  EXPECT_TRUE(vignette->intensity.overrideState && vignette->smoothness.overrideState);
  const Vector2 early = Pair();
  EXPECT_GE(early.x, 0.257f);
  // Still below the halfway value, so the first frame did not jump ahead.
  EXPECT_LT(early.x, 0.3435f);
  app.StepFor(1.2, kFrame);
  EXPECT_NEAR(Pair().x, 0.43f, 1e-6f);
  EXPECT_NEAR(Pair().y, 0.544f, 1e-6f);

  // J: the swapped pair, from its start to its end.
  PressKey(engine::KeyCode::J);
  // The swapped pair runs from (0.415, 0.257) to (0.544, 0.43), so just after the key x is near
  // 0.415 and y has dropped from 0.544 to below 0.3.
  EXPECT_LT(Pair().x, 0.45f);
  EXPECT_GE(Pair().x, 0.415f);
  EXPECT_LT(Pair().y, 0.3f);
  app.StepFor(1.2, kFrame);
  EXPECT_NEAR(Pair().x, 0.544f, 1e-6f);
  EXPECT_NEAR(Pair().y, 0.43f, 1e-6f);
  // H: the start change again.
  PressKey(engine::KeyCode::H);
  app.StepFor(1.2, kFrame);
  EXPECT_NEAR(Pair().x, 0.43f, 1e-6f);
}

TEST_F(VignetteTest, AProfileWithoutAVignetteStartsNoChange) {
  OnboardingPostProcessChanger* changer = Changer();
  EXPECT_EQ(changer->GetVignette(), nullptr);
  EXPECT_THROW(changer->SmoothChange({0, 0}, {1, 1}), engine::InvalidOperationError);
  app.Step(kFrame);  // its Start fails the same way, with a line
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "no vignette"));
  // A vignette added later is not touched by the failed change.
  engine::render::Vignette* vignette = profile.Add<engine::render::Vignette>();
  app.StepFor(1.2, kFrame);
  // Write turns the override on, so an override still off shows that no write came.
  EXPECT_FALSE(vignette->intensity.overrideState);
}

}  // namespace
