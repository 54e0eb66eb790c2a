// The quests in the whole game headless: a finished upgrade completes the
// first goal of "Upgrade buildings", Z+X shows its row with Claim, the claim
// pays its experience (and the level follows), and after a quit and a
// restart the experience and the claimed flag are still there and a second
// claim adds nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/onboarding/quests/QuestUIManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "tests/game/village/VillageScene.h"

namespace {

constexpr int kGoldCollector = 2;
constexpr const char* kFirstReward = "UpgradeBuildings1Exp";
constexpr int32_t kFirstRewardExperience = 20;

class QuestScenarioTest : public VillageSceneFixture {
 protected:
  static DataSystem::IntegerData* ValueAt(const char* path) {
    return engine::Resources::Load<DataSystem::IntegerData>(path);
  }
  QuestSystem::QuestUIManager* Panel() { return Village()->FindObjectOfType<QuestSystem::QuestUIManager>(true); }
  void Chord() {
    for (auto [key, down] : {std::pair{engine::KeyCode::Z, true}, std::pair{engine::KeyCode::X, true},
                             std::pair{engine::KeyCode::X, false}, std::pair{engine::KeyCode::Z, false}}) {
      engine::InputFeed::Key(key, down);
      Frames(1);
    }
  }
  // The row of the quest titled `title`, once the panel has made its rows.
  QuestSystem::QuestUIItem* Row(const std::string& title) {
    for (auto* row : Village()->FindObjectsOfType<QuestSystem::QuestUIItem>(true))
      if (row->_titleText && row->_titleText->text == title) return row;
    return nullptr;
  }
};

TEST_F(QuestScenarioTest, AClaimSurvivesAQuitAndASecondClaimAddsNothing) {
  StartVillage();
  auto* upgrades = ValueAt(DataSystem::FinishedUpgradesDataPath);
  auto* experience = ValueAt(DataSystem::ExperienceDataPath);
  auto* level = ValueAt(DataSystem::LevelDataPath);
  ASSERT_EQ(upgrades->Get(), 0);
  ASSERT_EQ(experience->Get(), 0);

  VillageBuilding* mine = nullptr;
  for (VillageBuilding* b : Buildings())
    if (b->buildingTypeData->id == kGoldCollector) mine = b;
  ASSERT_NE(mine, nullptr);
  mine->SharedData()->BuildingUpgrade->OnUpgradeStart();
  ASSERT_TRUE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  Seconds(50);
  ASSERT_FALSE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  EXPECT_EQ(upgrades->Get(), 1) << "the upgrade's end counts";

  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->IsActivePanel());
  Chord();
  ASSERT_TRUE(Panel()->IsActivePanel());
  QuestSystem::QuestUIItem* row = Row("Upgrade buildings");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(Row("Reach level"), nullptr);
  EXPECT_EQ(row->_progressBarText->text, "1/3");
  ASSERT_TRUE(row->_claimButton->activeInHierarchy());
  row->_claimButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  EXPECT_EQ(level->Get(), 1) << "20 experience reaches the first threshold only";
  EXPECT_FALSE(row->_claimButton->activeSelf());

  RestartVillage();
  experience = ValueAt(DataSystem::ExperienceDataPath);
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  EXPECT_EQ(ValueAt(DataSystem::LevelDataPath)->Get(), 1);
  EXPECT_EQ(ValueAt(DataSystem::FinishedUpgradesDataPath)->Get(), 1);
  const engine::Json prefs = engine::Json::parse(ReadText(File("prefs")));
  EXPECT_EQ(prefs.value(kFirstReward, 0), 1) << prefs.dump();

  Chord();
  row = Row("Upgrade buildings");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->_claimButton->activeSelf()) << "nothing waits";
  row->Claim();
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  ASSERT_TRUE(Quit());
  EXPECT_EQ(engine::Json::parse(ReadText(File("ScalarData")))["Experience"], kFirstRewardExperience);
}

}  // namespace
