// Storage parts: each building's own capacity by level, kept across
// construction and upgrades, the saved amounts they mirror, the tank picture
// and the "full" badge.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/types/ElixirStorageTankVisualData.h"
#include "game/village/economy/UIVillageStorageController.h"
#include "game/village/economy/VillageElixirStorage.h"
#include "game/village/economy/VillageGoldStorage.h"
#include "game/village/economy/VillageStorageFillAnimation.h"
#include "game/village/economy/VillageTownHallElixirStorage.h"
#include "game/village/economy/VillageTownHallGoldStorage.h"
#include "tests/game/village/EconomyFixture.h"

using Global::Data::BuildingResources;
using Global::Data::CurrencyType;
using namespace InVillage::Buildings;

namespace {

// Replaces the capacities in the tables with round numbers, so each expected value can be worked
// out by hand: 1000 gold or 700 elixir per level, and 4444 for a hall of level 4. The tables must
// be set before a building is loaded.
class StorageTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    tank = engine::AssetDatabase::Current().Create<Global::Data::ElixirStorageTankVisualData>("tank");
    for (int level = 1; level <= 3; ++level) {
      // Two pictures per level, so the half of the capacity that is filled picks the picture. The
      // name carries level and step, which lets one string check both.
      Global::Data::ElixirStorageTankProperties row;
      row.level = level;
      for (const char* step : {"empty", "full"})
        row.elixirStorageTankVisualData.push_back({"Tank" + std::to_string(level) + "_" + step});
      tank->levelData.push_back(row);
    }
    for (int level = 1; level <= 3; ++level) {
      StorageRow(BuildingResources::GoldStorage, level) = 1000 * level;
      StorageRow(BuildingResources::ElixirStorage, level) = 700 * level;
    }
    // Rows start at level 1, so index 3 is level 4, the level of the hall used below.
    tables.hallBuildingStaticData.hallBuildingLevelContent.at(3).commonContent.capacity = 4444;
  }
  // Returns a reference, so assigning to the call writes the table. The enum's value is the index
  // of the kind, and level L is at index L - 1; level 0 wraps to a huge index and at() throws.
  int& StorageRow(BuildingResources kind, int level) {
    return tables.resourcesBuildingStaticData.resourcesData.at(static_cast<size_t>(kind))
        .resourcesLevelData.at(static_cast<size_t>(level - 1))
        .resourcesSpecificData.capacity;
  }
  // A storage of kind C with its tank picture and its full badge.
  template <class C>
  Parts StorageParts() {
    // Only describes the parts. The function runs when the building is made, and by then it reads
    // the fixture's tank, which SetUp has filled.
    return [this](engine::GameObject* go) {
      auto* storage = go->AddComponent<C>();
      auto* fill = go->AddComponent<VillageStorageFillAnimation>();
      fill->storageBase = storage;
      fill->storageTankSpriteRenderer = go->AddComponent<engine::SpriteRenderer>();
      fill->elixirStorageTankVisualData = tank;
      auto* badge = go->AddComponent<UIVillageStorageController>();
      badge->storage = storage;
      // The badge is a child object, and whether that child is active is what Badge() reads.
      badge->panel = engine::GameObject::Create("FullBadge", go->transform());
    };
  }
  template <class C>
  C* Storage(VillageBuilding* b) {
    return b->gameObject()->GetComponent<C>();
  }
  // Gives an empty string while no picture is set. Needs a building made with StorageParts, as the
  // renderer is not checked; Badge() below has the same need.
  static std::string Tank(VillageBuilding* b) {
    auto* sprite = b->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
    return sprite ? sprite->name() : "";
  }
  static bool Badge(VillageBuilding* b) {
    return b->gameObject()->GetComponent<UIVillageStorageController>()->panel->activeSelf();
  }

  Global::Data::ElixirStorageTankVisualData* tank = nullptr;
  int currencyNews = 0;
};

TEST_F(StorageTest, CapacityFollowsTheLevelAcrossAnUpgrade) {
  auto record = Record(kGoldStorage, 2);
  // Exactly the capacity of level 2, 2 x 1000, so the storage starts full and the upgrade has to
  // make room.
  record->resourcesContent->storedAmount = 2000;
  VillageBuilding* b = Load(record, StorageParts<VillageGoldStorage>());
  auto* storage = Storage<VillageGoldStorage>(b);
  EXPECT_EQ(storage->CurrencyType(), CurrencyType::Gold);
  EXPECT_EQ(storage->Capacity(), 2000);
  EXPECT_EQ(storage->StoredAmount(), 2000);
  // Added after the load, so the count holds only what the upgrade raises.
  listeners.push_back(manager->OnUpdateCurrencies.Add([this] { ++currencyNews; }));

  b->SharedData()->OnUpgradeEnd();
  EXPECT_EQ(storage->Capacity(), 3000);
  // The upgrade changes the capacity only; the amount is neither reset nor scaled.
  EXPECT_EQ(storage->StoredAmount(), 2000);
  EXPECT_EQ(currencyNews, 1);
  EXPECT_EQ(Tank(b), "Tank3_full");  // 2000 of 3000 is in the second half
}

TEST_F(StorageTest, TheTownHallsPartsShareTheHallCapacityAndKeepTheirOwnAmounts) {
  auto record = Record(kTownHall, 4);
  record->resourcesContent->storedAmount = 111;
  record->resourcesContent->storedAmountSecondary = 222;
  // The hall gets two storage parts and no tank or badge, so Tank() and Badge() must not be used
  // on it.
  VillageBuilding* hall = Load(record, [](engine::GameObject* go) {
    go->AddComponent<VillageTownHallGoldStorage>()->isTownHall = true;
    auto* elixir = go->AddComponent<VillageTownHallElixirStorage>();
    elixir->isTownHall = true;
    elixir->isElixirStorage = true;
  });
  auto* gold = Storage<VillageTownHallGoldStorage>(hall);
  auto* elixir = Storage<VillageTownHallElixirStorage>(hall);
  EXPECT_EQ(gold->Capacity(), 4444);
  EXPECT_EQ(elixir->Capacity(), 4444);
  EXPECT_EQ(gold->StoredAmount(), 111);
  EXPECT_EQ(elixir->StoredAmount(), 222);
  EXPECT_EQ(elixir->CurrencyType(), CurrencyType::Elixir);

  // Setting the amount writes through to the saved record, in the field of that part's currency.
  // The gold amount beside it has to stay 111.
  elixir->SetStoredAmount(300);
  EXPECT_EQ(record->resourcesContent->storedAmountSecondary, 300);
  EXPECT_EQ(record->resourcesContent->storedAmount, 111);
}

TEST_F(StorageTest, AStorageUnderConstructionHoldsNothingUntilItsConstructionEnds) {
  auto& common = tables.resourcesBuildingStaticData.resourcesData[static_cast<size_t>(BuildingResources::ElixirStorage)]
                     .resourcesLevelData[0]
                     .buildingCommonContentStaticData;
  // Clears the authored build time first, so that it is five minutes and nothing more.
  common.buildTime = {};
  common.buildTime.minutes = 5;
  auto record = Record(kElixirStorage, 1);
  // The start lies in the past but less than the build time ago, so the building loads as
  // unfinished.
  record->commonContent.buildDate = DateFromNow(-10);
  VillageBuilding* b = Load(record, StorageParts<VillageElixirStorage>());
  auto* storage = Storage<VillageElixirStorage>(b);
  EXPECT_EQ(storage->Capacity(), 0);

  // The end is raised by hand and no time has to pass. The capacity goes from 0 to the 700 of
  // level 1.
  b->SharedData()->EventData.OnCompleteBuildProcess();
  EXPECT_EQ(storage->Capacity(), 700);
  EXPECT_EQ(Tank(b), "Tank1_empty");
}

TEST_F(StorageTest, TheFullBadgeShowsOnTheStoragesOfAFullCurrencyOnly) {
  VillageBuilding* gold = Load(Record(kGoldStorage, 1, 10, 10), StorageParts<VillageGoldStorage>());
  VillageBuilding* elixir = Load(Record(kElixirStorage, 1, 14, 10), StorageParts<VillageElixirStorage>());
  // The badge follows the currency's total and not the building's own amount, so the totals are
  // set here and the records keep theirs.
  SetCurrency(CurrencyType::Gold, 4990, 5000);
  SetCurrency(CurrencyType::Elixir, 0, 5000);

  // 4990 + 10 reaches the limit of 5000 exactly, which already counts as full. Elixir is at 0 and
  // keeps its badge hidden.
  ASSERT_TRUE(manager->TryCollect(CurrencyType::Gold, 10));
  EXPECT_TRUE(Badge(gold));
  EXPECT_FALSE(Badge(elixir));

  // Spending a single coin leaves 4999 of 5000, which is enough to hide the badge again.
  ASSERT_TRUE(manager->TryPurchase(1, CurrencyType::Gold));
  EXPECT_FALSE(Badge(gold));
}

}  // namespace
