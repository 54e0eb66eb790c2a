// Gold and elixir: balances, capacities from the map and the tables.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/platform/Assets.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/save/SourceDataError.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;
using Global::GameDataLocalSystem::GameLocalDataItemType;
using Global::GameDataLocalSystem::SourceDataError;

namespace {

// Wires a provider by hand to a newly created map and to the static tables from the data set.
// Expected capacities are read from those same tables, so rebalancing the numbers does not break
// the tests.
class CurrencyDataProviderTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    map = db.Create<BuildingDynamicDataProvider>("map");
    tables = &Load<BuildingStaticDataWriter>(DataPaths::BuildingStaticDataWriterPath);
    currency = db.Create<CurrencyDataProvider>("currency");
    currency->buildingDynamicDataProvider = map;
    currency->buildingStaticDataWriter = tables;
    // Counts notifications; the subscription is kept in the fixture's listeners.
    listeners.push_back(currency->OnDataUpdated().Add([this] { ++updates; }));
  }

  // Writes straight into the map's content without telling the currency provider, so capacities
  // stay as they were until a test updates, loads or resets them.
  void Add(int buildingId, int level) {
    auto r = std::make_shared<BuildingContentDynamicData>();
    r->commonContent.buildingId = buildingId;
    r->commonContent.level = level;
    map->BuildingMapData().content->push_back(r);
  }
  int StorageCapacity(BuildingResources kind, int level) const {
    return tables->Data().resourcesBuildingStaticData.GetResourcesLevelData(kind, level).resourcesSpecificData.capacity;
  }
  // Levels count from 1 and rows from 0, so level 3 reads index 2. An out-of-range level throws
  // instead of reading past the table.
  int HallCapacity(int level) const {
    return tables->Data()
        .hallBuildingStaticData.hallBuildingLevelContent.at(static_cast<size_t>(level - 1))
        .commonContent.capacity;
  }
  CurrencyData& data() { return currency->CurrencyData(); }

  BuildingDynamicDataProvider* map = nullptr;
  BuildingStaticDataWriter* tables = nullptr;
  CurrencyDataProvider* currency = nullptr;
  int updates = 0;
};

}  // namespace

TEST_F(CurrencyDataProviderTest, CapacitiesAddTheStoragesToTheHall) {
  Add(3, 2);   // gold storage
  Add(50, 3);  // town hall
  Add(3, 1);
  Add(2, 5);  // a collector holds nothing here
  // Far more gold than a test map is meant to hold, to show that recalculating capacities does not
  // trim the balance.
  data().gold = 99999;
  currency->UpdateCapacityAndStorages();
  // Each gold storage counts at its own level, and the hall's capacity goes in once for each
  // currency. With no elixir storage on the map, elixir gets the hall's share alone.
  EXPECT_EQ(data().goldCapacity, StorageCapacity(BuildingResources::GoldStorage, 2) +
                                     StorageCapacity(BuildingResources::GoldStorage, 1) + HallCapacity(3));
  EXPECT_EQ(data().elixirCapacity, HallCapacity(3));
  EXPECT_EQ(data().gold, 99999);  // balances are left alone
  EXPECT_EQ(updates, 1);
}

TEST_F(CurrencyDataProviderTest, LoadingTakesTheMapsCapacitiesAndCleanDataGives500Each) {
  Add(50, 1);
  Add(0, 1);  // elixir storage
  // The saved capacities 7 and 8 are ignored and worked out again from the map, so a save cannot
  // disagree with its buildings.
  currency->LoadDataJson(R"({"gold":300,"elixir":20,"goldCapacity":7,"elixirCapacity":8})");
  EXPECT_EQ(data().gold, 300);
  EXPECT_EQ(data().elixir, 20);
  EXPECT_EQ(data().goldCapacity, HallCapacity(1));
  EXPECT_EQ(data().elixirCapacity, HallCapacity(1) + StorageCapacity(BuildingResources::ElixirStorage, 1));
  EXPECT_EQ(currency->GetDataJson(),
            "{\"gold\":300,\"elixir\":20,\"goldCapacity\":" + std::to_string(data().goldCapacity) +
                ",\"elixirCapacity\":" + std::to_string(data().elixirCapacity) + "}");

  currency->LoadDataJson(R"({"elixir":5})");  // a missing key takes the record's default
  // Gold falls from 300 to 0, so loading replaces the whole record rather than merging the new
  // keys into the old one.
  EXPECT_EQ(data().gold, 0);
  EXPECT_EQ(data().elixir, 5);

  currency->CreateCleanData();
  EXPECT_EQ(data().gold, 500);
  EXPECT_EQ(data().elixir, 500);
  EXPECT_EQ(data().goldCapacity, HallCapacity(1));
}

TEST_F(CurrencyDataProviderTest, AMapWithoutUsableCapacitiesFailsAndChangesNothing) {
  struct Case {
    std::vector<std::pair<int, int>> buildings;  // (building id, level)
    const char* message;
  };
  // The last case has a valid hall, so the failure comes from the storage level and the message
  // names that kind of building.
  const Case cases[] = {
      {{}, "no town hall"},
      {{{50, 99}}, "town hall is at level 99"},
      {{{50, 1}, {0, 77}}, "ElixirStorage at level 77"},
  };
  for (const Case& c : cases) {
    map->BuildingMapData().content->clear();
    for (auto [id, level] : c.buildings) Add(id, level);
    // Four different values, so a change to any one field shows up in the JSON comparison below.
    data() = CurrencyData{1, 2, 3, 4};
    updates = 0;
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto run : {+[](CurrencyDataProvider& p) { p.UpdateCapacityAndStorages(); },
                     +[](CurrencyDataProvider& p) { p.CreateCleanData(); },
                     +[](CurrencyDataProvider& p) { p.LoadDataJson(R"({"gold":9})"); }}) {
      try {
        run(*currency);
        // Records the failure without leaving the test, so the remaining cases still run.
        ADD_FAILURE() << c.message << ": no failure";
      } catch (const SourceDataError& e) {
        // The error blames the map data rather than the currency data, even when currency JSON was
        // being loaded.
        EXPECT_EQ(e.source(), GameLocalDataItemType::BuildingMapData);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
      // The load with gold 9 must also leave 1 here, which means the capacities have to be worked
      // out before the parsed balances are stored.
      EXPECT_EQ(currency->GetDataJson(), R"({"gold":1,"elixir":2,"goldCapacity":3,"elixirCapacity":4})");
      EXPECT_EQ(updates, 0);
    }
  }
}

TEST_F(CurrencyDataProviderTest, SpendingAndAdding) {
  data() = CurrencyData{300, 40, 1000, 1000};
  // One more than the balance is refused without a notification, while the exact balance of 300 is
  // accepted below.
  EXPECT_FALSE(currency->TryPurchase(CurrencyType::Gold, 301));
  EXPECT_EQ(data().gold, 300);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(currency->TryPurchase(CurrencyType::Gold, 300));
  EXPECT_EQ(data().gold, 0);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(currency->TryPurchase(static_cast<CurrencyType>(7), 0));  // no such currency

  data().gold = 500;
  currency->AddCurrency(CurrencyType::Gold, 1000);  // the data layer does not clamp
  EXPECT_EQ(data().gold, 1500);
  EXPECT_TRUE(data().IsStoragesFull(CurrencyType::Gold));
  // Capacity minus balance is 1000 - 1500, so callers must expect a negative result when the
  // storage is overfull.
  EXPECT_EQ(data().GetEmptyCapacity(CurrencyType::Gold), -500);
  currency->AddCurrency(static_cast<CurrencyType>(7), 5);  // still raised
  // One purchase and two additions make three; the refused purchases and the direct write to gold
  // raised nothing.
  EXPECT_EQ(updates, 3);
  // The balance is already 40, so a plain addition would overflow int.
  currency->AddCurrency(CurrencyType::Elixir, std::numeric_limits<int>::max());
  EXPECT_EQ(data().elixir, std::numeric_limits<int>::max());  // saturates, never wraps negative

  // Filling sets each balance to its capacity, which here lowers both: gold from 1500 and elixir
  // from the largest int.
  currency->FillCurrencies();
  EXPECT_EQ(data().gold, 1000);
  EXPECT_EQ(data().elixir, 1000);
  // An unknown currency reads as an amount of 0 and as not full, rather than failing.
  EXPECT_EQ(data().GetCurrencyAmount(static_cast<CurrencyType>(7)), 0);
  EXPECT_FALSE(data().IsStoragesFull(static_cast<CurrencyType>(7)));
}
