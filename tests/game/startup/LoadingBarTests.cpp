// The loading bar on its own: the fill chases the last reported progress,
// the percentage rounds halves to even, and the panel hides only once the
// final report of 1 has been caught up with.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/LoadingBarManager.h"
#include "game/startup/SceneLoader.h"
#include "tests/support/SteppedAppTest.h"

namespace {

class LoadingBarTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    // The loader never starts: the test reports its progress.
    engine::GameObject* loaderObject = engine::GameObject::Create("Loader");
    loaderObject->SetActive(false);
    loader = loaderObject->AddComponent<Core::GameDataManager>();

    engine::GameObject* barObject = engine::ui::CreateUIObject("LoadingBar");
    bar = barObject->AddComponent<Core::LoadingBarManager>();
    panel = engine::ui::CreateUIObject("Panel", barObject->transform());
    panel->SetActive(false);
    fill = engine::ui::CreateUIObject("Fill", panel->transform())->AddComponent<engine::ui::Image>();
    fill->type = engine::ui::Image::Type::Filled;
    fill->setFillAmount(0);
    percent = engine::ui::CreateUIObject("Percent", panel->transform())->AddComponent<engine::ui::Text>();
    bar->panel = panel;
    bar->loadingBarFill = fill;
    bar->barPercent = percent;
    bar->Construct(loader);
    app.Step();  // the bar starts
  }

  void Report(float progress) { loader->OnLoadProgressMoved.Invoke(progress); }

  Core::GameDataManager* loader = nullptr;
  Core::LoadingBarManager* bar = nullptr;
  engine::GameObject* panel = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Text* percent = nullptr;
};

TEST_F(LoadingBarTest, ShowsItsPanelWhenItStartsAndFollowsTheProgress) {
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(bar->IsLoading());
  Report(0.3f);
  app.Step();
  // One 1/60 s frame closes 2.5/60 of the gap.
  EXPECT_NEAR(fill->fillAmount(), 0.3f * 2.5f / 60, 1e-6);
  EXPECT_EQ(percent->text, "1%");
  app.StepFor(4);
  EXPECT_NEAR(fill->fillAmount(), 0.3f, 1e-3);
  EXPECT_EQ(percent->text, "30%");
}

struct PercentCase {
  float fill;
  const char* text;
};

class LoadingBarPercentTest : public LoadingBarTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(LoadingBarPercentTest, RoundsHalvesToTheEvenNeighbour) {
  fill->setFillAmount(GetParam().fill);
  Report(GetParam().fill);
  app.Step();
  EXPECT_EQ(percent->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Fills, LoadingBarPercentTest,
                         ::testing::Values(PercentCase{0.125f, "12%"}, PercentCase{0.375f, "38%"},
                                           PercentCase{0.625f, "62%"}));

// Whatever the steady frame rate, the bar hides about 0.6 s after the final
// report once it had caught up with 0.95, and never before that report.
class LoadingBarHideTest : public LoadingBarTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingBarHideTest, HidesAboutSixTenthsOfASecondAfterTheFinalReport) {
  const float dt = GetParam();
  Report(0.95f);
  app.StepFor(10, dt);
  EXPECT_TRUE(panel->activeSelf()) << "0.95 never hides the bar";
  EXPECT_TRUE(bar->IsLoading());

  Report(1.0f);
  double waited = 0;
  while (panel->activeSelf() && waited < 3) {
    app.Step(dt);
    waited += dt;
  }
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(bar->IsLoading());
  EXPECT_GT(waited, 0.55);
  EXPECT_LT(waited, 0.7);
  // It has stopped: a later report moves nothing.
  const float shown = fill->fillAmount();
  Report(0.2f);
  app.StepFor(1, dt);
  EXPECT_EQ(fill->fillAmount(), shown);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LoadingBarHideTest, ::testing::Values(1.0f / 30, 1.0f / 60, 1.0f / 120));

TEST_F(LoadingBarTest, ABarThatGoesFirstIsNoLongerCalled) {
  engine::GameObject::DestroyImmediate(bar->gameObject());
  Report(0.5f);  // would reach a freed bar
  EXPECT_TRUE(loader->OnLoadProgressMoved.empty());
}

}  // namespace
