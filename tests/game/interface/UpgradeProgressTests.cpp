// The upgrade progress over a building: the count-down text and the share of
// time left as the upgrade part reports it second by second, and an empty
// bar for an upgrade without time.
#include <gtest/gtest.h>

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
