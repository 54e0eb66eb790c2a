// The upgrade progress over a building: the count-down text and the share of
// time left as the upgrade part reports it second by second, an empty bar
// for an upgrade without time, and a shown bar that follows its building.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/UIBuildUpgradeProcessManager.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using InGameUI::UIBuildUpgradeProcessManager;

class UpgradeCountDownTest : public BuildingActionFixture {
 protected:
  void SetUp() override {
    BuildingActionFixture::SetUp();
    building = Load(Record(kGoldCollector, 1, 20, 20),
                    [](engine::GameObject* g) { UIBuildUpgradeProcessManager::CreateOn(g); });
    progress = building->GetComponent<UIBuildUpgradeProcessManager>();
  }
  VillageBuilding* building = nullptr;
  UIBuildUpgradeProcessManager* progress = nullptr;
};

TEST_F(UpgradeCountDownTest, AnHourLongUpgradeCountsDownEverySecond) {
  auto& events = building->SharedData()->EventData;
  events.OnBuildUpgradeStartForTimer.Invoke(3725, 3725);
  EXPECT_TRUE(progress->IsShown());
  EXPECT_EQ(progress->TimeText()->text, "1h, 2m, 5s");
  EXPECT_FLOAT_EQ(progress->FillImage()->fillAmount(), 1.0f);
  for (int left = 3724; left >= 3660; --left) events.OnUpgradeLeftTime.Invoke(left);
  EXPECT_EQ(progress->TimeText()->text, "1h, 1m, 0s");
  EXPECT_FLOAT_EQ(progress->FillImage()->fillAmount(), 3660.0f / 3725.0f);
}

TEST_F(UpgradeCountDownTest, AnUpgradeWithoutTimeShowsAnEmptyBar) {
  auto& events = building->SharedData()->EventData;
  events.OnBuildUpgradeStartForTimer.Invoke(0, 0);
  EXPECT_TRUE(progress->IsShown());
  EXPECT_FLOAT_EQ(progress->FillImage()->fillAmount(), 0.0f);
  EXPECT_EQ(progress->TimeText()->text, "0s");
  events.OnUpgradeLeftTime.Invoke(0);
  EXPECT_FLOAT_EQ(progress->FillImage()->fillAmount(), 0.0f);
}

// The bar stands over its building while it shows, wherever the building or
// its offset goes.
TEST_F(UpgradeCountDownTest, TheShownBarFollowsItsBuilding) {
  engine::GameObject* eye = engine::GameObject::Create("camera");
  eye->tag = "MainCamera";
  eye->transform()->setPosition({-40, 50, -40});
  eye->transform()->setEulerAngles({30, 45, 0});
  eye->AddComponent<engine::Camera>();
  auto expected = [&] {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(building->transform()->position());
    return engine::Vector2{s.x, s.y + progress->screenOffsetY};
  };
  auto at = [&] {
    const engine::Vector3 p = progress->panel->transform()->position();
    return engine::Vector2{p.x, p.y};
  };
  auto& events = building->SharedData()->EventData;
  events.OnBuildUpgradeStartForTimer.Invoke(60, 60);
  EXPECT_EQ(at(), expected()) << "placed when it shows";
  for (const auto& move : {std::function<void()>([&] { building->transform()->setPosition({25, 0, 18}); }),
                           std::function<void()>([&] { progress->screenOffsetY = 12; })}) {
    const engine::Vector2 before = at();
    move();
    app.Step(0.1f);
    EXPECT_NE(at(), before);
    EXPECT_EQ(at(), expected());
  }
}

// A placement accepted after its construction already ended (no build time):
// its upgrades still show.
TEST_F(UpgradeCountDownTest, ABuildingThatStandsWhenItsPlacementIsAcceptedListensAtOnce) {
  VillageBuilding* bought =
      Buy(kGoldCollector, {30, 30}, [](engine::GameObject* g) { UIBuildUpgradeProcessManager::CreateOn(g); });
  auto* part = bought->GetComponent<UIBuildUpgradeProcessManager>();
  ASSERT_FALSE(bought->SharedData()->IsInBuildProcess());
  part->OnCompleteBuild();
  bought->SharedData()->EventData.OnBuildUpgradeStartForTimer.Invoke(60, 60);
  EXPECT_TRUE(part->IsShown());
}

}  // namespace
