// The authored first-login village: a sound starter map on the grid.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "game/common/BuildingCategory.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/core/utilities/MapConstants.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;
namespace paths = Global::Data::DataPaths;

namespace {

// The cells a footprint of size s covers around its midpoint: s x s centred
// for odd sizes, (s + 1) squared for even sizes above 2, and the midpoint's
// corner square for size 2.
std::vector<engine::Vector2Int> Footprint(engine::Vector2Int mid, int s) {
  // With the midpoint at 10, size 3 covers 9 to 11 and size 4 covers 8 to 12, five cells a side.
  // Size 2 would give 9 to 11 by this rule, so the next line narrows it to 10 and 11.
  int lo = -(s / 2), hi = s / 2;
  if (s == 2) lo = 0, hi = 1;
  std::vector<engine::Vector2Int> cells;
  for (int x = mid.x + lo; x <= mid.x + hi; ++x)
    for (int y = mid.y + lo; y <= mid.y + hi; ++y) cells.push_back({x, y});
  return cells;
}

class FirstLoginMapTest : public DataFixture {
 protected:
  const BuildingContentList& Records() {
    // Returns a reference into the loaded asset, so tests read the authored records themselves and
    // must not change them.
    return *Load<StaticBuildingMapData>(paths::FirstLoginMapDataPath).MapData().content;
  }
};

}  // namespace

TEST_F(FirstLoginMapTest, RecordsAreCompleteWithIdsOneToN) {
  const auto& records = Records();
  std::map<int, int> kinds;  // building id -> count
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = *records[i];
    SCOPED_TRACE(r.building);
    // Ids follow the list order without gaps: the record at index 0 has id 1. Inserting a record
    // in the middle means renumbering those after it.
    EXPECT_EQ(r.commonContent.uniqueId, static_cast<int>(i) + 1);
    EXPECT_EQ(r.commonContent.level, 1);
    EXPECT_EQ(r.commonContent.buildDate, "");
    EXPECT_EQ(r.commonContent.upgradeDate, "");
    int category = 0, type = 0;
    Core::BuildingIdGenerator::GetBuildingType(r.commonContent.buildingId, category, type);
    // The name is stored beside the id, so the two could drift apart; the name derived from the id
    // decides.
    EXPECT_EQ(r.building, BuildingHelper::GetBuildingName(category, type));
    ++kinds[r.commonContent.buildingId];
  }
  EXPECT_EQ(kinds[50], 1);  // town hall
  EXPECT_EQ(kinds[90], 2);  // builder huts
  EXPECT_EQ(kinds[2], 1);   // gold collector
  EXPECT_EQ(kinds[1], 1);   // elixir collector
  EXPECT_EQ(kinds[3], 1);   // gold storage
  EXPECT_EQ(kinds[0], 1);   // elixir storage
  // count() looks without inserting, whereas kinds[30] would add an entry for a building that is
  // not there.
  EXPECT_EQ(kinds.count(30), 0u) << "the onboarding has the player build the first barracks";
  int obstacles = 0;
  for (auto [id, count] : kinds) {
    int category = 0, type = 0;
    Core::BuildingIdGenerator::GetBuildingType(id, category, type);
    if (category == static_cast<int>(BuildingCategory::Obstacle)) obstacles += count;
  }
  EXPECT_GE(obstacles, 8);
  EXPECT_LE(obstacles, 12);
  // The fixed buildings make 1 + 2 + 1 + 1 + 1 + 1 = 7. Together with the obstacles they must
  // account for every record, so a building of some other kind fails here.
  EXPECT_EQ(records.size(), 7u + static_cast<size_t>(obstacles));
}

TEST_F(FirstLoginMapTest, FootprintsLieInsideTheGridWithoutOverlapping) {
  const auto& catalogue = Load<BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath);
  std::map<engine::Vector2Int, std::string> taken;
  for (const auto& record : Records()) {
    const auto& r = *record;
    const int scale = catalogue.GetTypeData(r.commonContent.buildingId).Scale();  // the kind exists
    for (engine::Vector2Int cell : Footprint(r.commonContent.GetMidPoint(), scale)) {
      EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x < Core::MapConstants::MapSize &&
                  cell.y < Core::MapConstants::MapSize)
          << r.building << " leaves the grid at " << cell.x << "," << cell.y;
      // emplace keeps the first owner of a cell. When the cell is already taken, fresh is false
      // and it->second names the building that got there first, which the message needs.
      auto [it, fresh] = taken.emplace(cell, r.building);
      EXPECT_TRUE(fresh) << r.building << " overlaps " << it->second << " at " << cell.x << "," << cell.y;
    }
  }
  // Near the middle of the grid.
  for (const auto& [cell, building] : taken) {
    // The limits hold for each covered cell, not just for midpoints: a size 3 building must have
    // its midpoint at 17 or above.
    EXPECT_GE(cell.x, 16) << building;
    EXPECT_LE(cell.x, 50) << building;
    EXPECT_GE(cell.y, 16) << building;
    EXPECT_LE(cell.y, 50) << building;
  }
}

TEST_F(FirstLoginMapTest, TheCleanCurrenciesFitTheStarterCapacities) {
  auto& map = Load<BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  auto& currency = Load<CurrencyDataProvider>(paths::CurrencyDataProviderPath);
  // The currency provider must refer to this very map; otherwise the reset below would prepare a
  // different village from the one it uses.
  ASSERT_EQ(currency.buildingDynamicDataProvider, &map);
  // The village is reset before the currencies, so that the currency provider, which refers to it,
  // starts from the clean buildings.
  map.CreateCleanData();
  currency.CreateCleanData();
  const CurrencyData& data = currency.CurrencyData();
  EXPECT_EQ(data.gold, 500);
  EXPECT_EQ(data.elixir, 500);
  EXPECT_GE(data.goldCapacity, 500);
  EXPECT_GE(data.elixirCapacity, 500);
}
