// The onboarding's darkened screen edges in the real village: a clean start
// eases the vignette in to its authored end values; with the onboarding
// switched off or finished no frame has a vignette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/render/Volume.h"
#include "game/onboarding/visual/OnboardingPostProcessChanger.h"
#include "tests/game/village/VillageScene.h"

namespace {

class OnboardingVignetteTest : public VillageSceneFixture {
 protected:
  OnboardingVignetteTest() { tutorial = true; }

  // The (intensity, smoothness) drawn in each frame of the first seconds
  // of the village; none while no vignette is drawn.
  std::vector<engine::Vector2> Drawn(bool cleanStart) {
    std::vector<engine::Vector2> drawn;
    Install(cleanStart);
    StepUntil(
        [&] {
          if (const engine::render::Vignette* v = engine::render::Volume::ActiveVignette())
            if (v->intensity.overrideState) drawn.push_back({v->intensity.value, v->smoothness.value});
          return false;
        },
        8);
    EXPECT_NE(Village(), nullptr);
    return drawn;
  }
};

TEST_F(OnboardingVignetteTest, ACleanStartEasesTheEdgesInAndASwitchedOffOrFinishedOnboardingHasNone) {
  const std::vector<engine::Vector2> drawn = Drawn(true);
  auto* values =
      engine::Resources::Load<DynamicVisualEventSystem::OnboardingVignetteData>("Onboarding/OnboardingVignette");
  ASSERT_NE(values, nullptr);
  const engine::Vector2 from = values->from2, to = values->to2;
  ASSERT_LT(from.x, to.x);
  ASSERT_FALSE(drawn.empty());
  EXPECT_GE(drawn.front().x, from.x - 1e-5f);
  EXPECT_LT(drawn.front().x, to.x) << "eased in, not set at once";
  bool between = false;
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_GE(drawn[i].x, drawn[i - 1].x - 1e-6f) << "frame " << i;
    between = between || (drawn[i].x > from.x + 1e-3f && drawn[i].x < to.x - 1e-3f);
  }
  EXPECT_TRUE(between);
  EXPECT_NEAR(drawn.back().x, to.x, 1e-5f);
  EXPECT_NEAR(drawn.back().y, to.y, 1e-5f);

  struct Row {
    const char* name;
    bool tutorial;
    const char* record;
  } rows[] = {
      {"switched off", false, R"({"tutorialFinished":false,"activeStateIndex":0})"},
      {"finished", true, R"({"tutorialFinished":true,"activeStateIndex":8})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(Quit());
    EndApplication();
    WriteText(File("TutorialData"), row.record);
    tutorial = row.tutorial;
    NewApplication();
    EXPECT_TRUE(Drawn(false).empty());
  }
}

}  // namespace
