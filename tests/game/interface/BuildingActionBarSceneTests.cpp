// The action bar's cancels on the running village, checked in the saved file
// at once and again after a restart: a cancelled construction leaves no
// record behind, and a cancelled upgrade leaves no upgrade date, so neither
// comes back with the refund kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "game/common/CurrencyType.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Data::CurrencyType;
using Messages = Notification::ConstNotificationMessages;

constexpr int kElixirCollector = 1;
constexpr int kGoldCollector = 2;

// Runs against the whole village scene with its real save file. Both accessors below look their
// object up again on each call, so a test that uses them after RestartVillage() keeps no reference
// from before the restart.
class BuildingActionBarSceneTest : public VillageSceneFixture {
 protected:
  InGameUI::UIBuildingDownPanelManager& bar() {
    return *Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
  }
  Global::Data::CurrencyData& money() {
    return Service<Global::Data::GameDataContainer>()->currencyDataProvider->CurrencyData();
  }
  // Starts clean, then again with the kind's saved record given that date.
  void StartWith(int id, const char* dateKey) {
    // The first start produces a save to edit. The restart then loads it with the date set to now,
    // which puts the building at the very start of its job.
    StartVillage();
    RestartVillage([&](engine::Json& map) {
      for (engine::Json* r : Records(map, id))
        (*r)["commonContent"][dateKey] = engine::DateTime::Now().ToInvariantString();
    });
  }
  void Select(VillageBuilding* b) {
    In<InVillage::UIBuildingButtonActionManager>().OnOpenBuildingDownPanel(b->SharedData());
  }
  // Parses the file afresh on each call. Records() hands out pointers into the parsed map, so the
  // result has to stay in a local variable while they are used.
  engine::Json SavedMap() const { return engine::Json::parse(ReadText(File("BuildingMapData"))); }
};

TEST_F(BuildingActionBarSceneTest, ACancelledConstructionIsGoneFromTheSaveAtOnceAndAfterARestart) {
  StartWith(kGoldCollector, "buildDate");
  VillageBuilding* collector = Building(kGoldCollector);
  ASSERT_NE(collector, nullptr);
  ASSERT_TRUE(collector->SharedData()->IsInBuildProcess());
  ASSERT_EQ(In<InVillage::VillageWorkerSystemManager>().WorkingWorkerAmount(), 1);
  // Read after the restart and before the press, because the expected balance is counted from
  // here.
  const int elixir = money().elixir;
  Select(collector);
  ASSERT_TRUE(bar().upgradeCancelButton->gameObject()->activeSelf());
  bar().upgradeCancelButton->onClick.Invoke();
  // Half of its 150 elixir.
  const int expected = std::min(elixir + 75, money().elixirCapacity);
  EXPECT_EQ(money().elixir, expected);
  // The message depends on whether the whole refund fits. With 960 elixir and room for 1000, 960 +
  // 75 is capped at 1000 and the text reports the missing 35.
  EXPECT_TRUE(Notified(expected == elixir + 75 ? Messages::HALF_OF_THE_AMOUNT_WAS_RETURNED
                                               : "Could not be collected " + std::to_string(elixir + 75 - expected) +
                                                     " FOOD because the storage is full."));
  EXPECT_EQ(In<InVillage::VillageWorkerSystemManager>().WorkingWorkerAmount(), 0);
  EXPECT_FALSE(bar().IsOpen());
  Frames(2);
  // Read before the restart, so a record that merely fails to load later cannot pass for a deleted
  // one.
  engine::Json saved = SavedMap();
  EXPECT_TRUE(Records(saved, kGoldCollector).empty());

  // No edit is passed this time: the village loads exactly what the cancel left in the save.
  RestartVillage();
  EXPECT_EQ(Building(kGoldCollector), nullptr);
  EXPECT_EQ(money().elixir, expected);
}

TEST_F(BuildingActionBarSceneTest, ACancelledUpgradeLeavesNoDateInTheSaveAtOnceNorAfterARestart) {
  // This kind pays for its upgrade in gold, so the refund is checked here in the other currency
  // than in the construction test.
  StartWith(kElixirCollector, "upgradeDate");
  VillageBuilding* collector = Building(kElixirCollector);
  ASSERT_NE(collector, nullptr);
  Select(collector);
  ASSERT_TRUE(bar().upgradeCancelButton->gameObject()->activeSelf());
  const int gold = money().gold;
  bar().upgradeCancelButton->onClick.Invoke();
  // Half of level 2's 500 gold.
  const int expected = std::min(gold + 250, money().goldCapacity);
  EXPECT_EQ(money().gold, expected);
  // Unlike a cancelled construction, the building survives, so the bar offers the upgrade again.
  EXPECT_TRUE(bar().upgradeButton->gameObject()->activeSelf());
  Frames(2);
  engine::Json saved = SavedMap();
  // The record itself must stay. The assertion also guards the index [0] in the next two checks.
  ASSERT_EQ(Records(saved, kElixirCollector).size(), 1u);
  EXPECT_EQ((*Records(saved, kElixirCollector)[0])["commonContent"]["upgradeDate"], "");
  EXPECT_EQ((*Records(saved, kElixirCollector)[0])["commonContent"]["level"], 1);

  RestartVillage();
  VillageBuilding* again = Building(kElixirCollector);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->SharedData()->DynamicData->commonContent.upgradeDate.size() > 0);
  EXPECT_EQ(again->SharedData()->DynamicData->commonContent.level, 1);
  // The refund survives the restart together with the cleared date; one without the other would
  // give the player a free upgrade or a lost payment.
  EXPECT_EQ(money().gold, expected);
}

}  // namespace
