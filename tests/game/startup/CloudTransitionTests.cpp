// The cloud curtain: its two movements and their awaiting callers, one
// movement at a time (a later request stops the running one and its caller
// goes on), the sound events, and the end of its movements with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/transition/CloudTransition.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using engine::Vector2;
using Events::SFXUISound;

// Moves the two cloud groups in mirror image: bringing puts the left one at x 100 and the right
// one at -100, and hiding takes both back to 0. The sound names read the other way round from the
// view: bringing raises CloudOpen and hiding raises CloudClose.
class CloudTransitionTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    curtain = canvas->AddComponent<Core::CloudTransition>();
    curtain->leftCloudsParent = Group(canvas, "Left");
    curtain->rightCloudsParent = Group(canvas, "Right");
    curtain->bringPos = 100;
    curtain->duration = 0.5f;
    // Linear easing makes the way proportional to the time: 0.2 s of the 0.5 s bring the left
    // group to about 40 of 100.
    curtain->ease = engine::tween::Ease::Linear;
    sounds = std::make_unique<Events::GenericEventHandler<Events::SoundFXEvent>>(
        [this](Events::SoundFXEvent e) { heard.push_back(e.UIType); });
  }

  static engine::ui::RectTransform* Group(engine::GameObject* canvas, const char* name) {
    // The cast is unchecked and relies on CreateUIObject giving its objects a RectTransform.
    return static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject(name, canvas->transform())->transform());
  }
  Vector2 Left() const { return curtain->leftCloudsParent->anchoredPosition(); }
  Vector2 Right() const { return curtain->rightCloudsParent->anchoredPosition(); }

  // Steps frames until the task completes; the seconds that took.
  double RunUntilDone(const engine::Task<>& task, double limit = 3) {
    // The limit keeps a task that does not complete from hanging the test. The time returned is
    // then about 3 s, far outside the expected durations.
    double t = 0;
    while (!task.IsCompleted() && t < limit) {
      app.Step();
      // Counts a step as 1/60 s, so the sum is right only while Step() without an argument
      // advances by that much.
      t += 1.0 / 60;
    }
    return t;
  }

  Core::CloudTransition* curtain = nullptr;
  std::vector<SFXUISound> heard;
  std::unique_ptr<Events::GenericEventHandler<Events::SoundFXEvent>> sounds;
};

TEST_F(CloudTransitionTest, BringThenHideEachEndAfterTheirDurationWithTheirSound) {
  engine::Task<> bring = curtain->BringClouds();
  // Heard before a frame has run: the sound is raised inside the call, not at the end of the
  // movement.
  EXPECT_EQ(heard, std::vector<SFXUISound>{SFXUISound::CloudOpen});
  EXPECT_NEAR(RunUntilDone(bring), 0.5, 0.05);
  EXPECT_TRUE(bring.IsCompletedSuccessfully());
  // Compared exactly, because the movement has to finish on its target and not merely near it.
  EXPECT_EQ(Left(), (Vector2{100, 0}));
  EXPECT_EQ(Right(), (Vector2{-100, 0}));

  engine::Task<> hide = curtain->HideClouds();
  EXPECT_EQ(heard, (std::vector<SFXUISound>{SFXUISound::CloudOpen, SFXUISound::CloudClose}));
  EXPECT_NEAR(RunUntilDone(hide), 0.5, 0.05);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_EQ(Left(), (Vector2{0, 0}));
  EXPECT_EQ(Right(), (Vector2{0, 0}));
  EXPECT_FALSE(curtain->IsMoving());
}

TEST_F(CloudTransitionTest, AHideDuringABringStopsItAndItsCallerGoesOnEarly) {
  engine::Task<> bring = curtain->BringClouds();
  app.StepFor(0.2);
  const float reached = Left().x;
  // About 40 is expected; the wide bounds only make sure that the bring was caught in the middle.
  ASSERT_GT(reached, 10.0f);
  ASSERT_LT(reached, 90.0f);

  engine::Task<> hide = curtain->HideClouds();
  app.Step();
  EXPECT_TRUE(bring.IsCompletedSuccessfully()) << "the stopped movement's caller goes on at once";
  EXPECT_FALSE(hide.IsCompleted());
  // The way back starts where the bring was stopped.
  EXPECT_LE(Left().x, reached);
  EXPECT_GT(Left().x, 0.0f);
  // One frame of the hide has already passed, which leaves 0.5 - 1/60, about 0.48 s. The hide
  // takes its full duration although it starts from about 40 and not from 100.
  EXPECT_NEAR(RunUntilDone(hide), 0.5 - 1.0 / 60, 0.05);
  EXPECT_EQ(Left(), (Vector2{0, 0}));
  EXPECT_EQ(Right(), (Vector2{0, 0}));
}

TEST_F(CloudTransitionTest, BothMovementsEndAtVerticalZeroWhereverTheGroupsStood) {
  // The groups start off their line in both directions, so the end position must come from the
  // settings and not from an offset added to where they stood.
  curtain->leftCloudsParent->setAnchoredPosition({-30, 40});
  curtain->rightCloudsParent->setAnchoredPosition({30, -25});
  engine::Task<> bring = curtain->BringClouds();
  RunUntilDone(bring);
  EXPECT_EQ(Left(), (Vector2{100, 0}));
  EXPECT_EQ(Right(), (Vector2{-100, 0}));
}

TEST_F(CloudTransitionTest, HidingACurtainNeverBroughtStillTakesItsDurationAndSound) {
  engine::Task<> hide = curtain->HideClouds();
  EXPECT_EQ(heard, std::vector<SFXUISound>{SFXUISound::CloudClose});
  // No bring came before, yet the caller waits as long as usual, so code that awaits a hide can
  // count on the same timing.
  EXPECT_NEAR(RunUntilDone(hide), 0.5, 0.05);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
}

TEST_F(CloudTransitionTest, ACurtainDestroyedMidMovementReleasesItsCallerAsCancelled) {
  engine::Task<> bring = curtain->BringClouds();
  app.StepFor(0.1);
  engine::GameObject::Destroy(curtain->gameObject());
  app.Step();
  ASSERT_TRUE(bring.IsCompleted());
  // Cancelled, not successful: this lets a caller tell a curtain that is gone from a movement
  // stopped by a later request, which completes successfully.
  EXPECT_TRUE(bring.IsCanceled());
  app.StepFor(1);  // nothing of it runs on
}

}  // namespace
