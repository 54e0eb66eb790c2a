// The village map record and its provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/Assets.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;

namespace {

// Fills in the common content alone. The building name stays empty and resourcesContent stays
// null, as for a building placed during play.
BuildingContentPtr Record(int buildingId, int level = 1, int x = 0, int z = 0, int uniqueId = 0) {
  auto r = std::make_shared<BuildingContentDynamicData>();
  r->commonContent.buildingId = buildingId;
  r->commonContent.level = level;
  r->commonContent.positionX = x;
  r->commonContent.positionZ = z;
  r->commonContent.uniqueId = uniqueId;
  return r;
}

// Gives each test its own provider asset and counts the provider's update events. The subscription
// is stored in listeners so that it stays attached for the whole test.
class BuildingDynamicDataProviderTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    provider = engine::AssetDatabase::Current().Create<BuildingDynamicDataProvider>("map");
    listeners.push_back(provider->OnDataUpdated().Add([this] { ++updates; }));
  }
  // Follows the provider's content pointer on each call, so tests see the current list even after
  // a load or a clean start.
  BuildingContentList& list() { return *provider->BuildingMapData().content; }

  BuildingDynamicDataProvider* provider = nullptr;
  int updates = 0;
};

}  // namespace

// Pins the exact saved text, key order included. A null resourcesContent is written as an object
// with zeros and an empty date, so both records have the same shape.
TEST_F(BuildingDynamicDataProviderTest, TheBodyHasEveryKeyInDeclarationOrder) {
  auto hall = Record(50, 3, 33, 34, 1);
  hall->building = "TownHall";
  hall->commonContent.upgradeDate = "05/06/2024 07:08:09";
  hall->resourcesContent = std::make_shared<BuildingResourcesContentDynamicData>();
  hall->resourcesContent->storedAmount = 120;
  hall->resourcesContent->storedAmountSecondary = 80;
  list().push_back(hall);
  list().push_back(Record(90, 1, 5, 6, 2));  // made during play: no resource content yet
  EXPECT_EQ(provider->GetDataJson(),
            R"({"content":[)"
            R"({"building":"TownHall","commonContent":{"positionX":33,"positionZ":34,"level":3,"uniqueId":1,)"
            R"("buildingId":50,"buildDate":"","upgradeDate":"05/06/2024 07:08:09"},)"
            R"("resourcesContent":{"storedAmount":120,"storedAmountSecondary":80,"lastCollectDate":""}},)"
            R"({"building":"","commonContent":{"positionX":5,"positionZ":6,"level":1,"uniqueId":2,)"
            R"("buildingId":90,"buildDate":"","upgradeDate":""},)"
            R"("resourcesContent":{"storedAmount":0,"storedAmountSecondary":0,"lastCollectDate":""}}],)"
            R"("armyContent":{"soldiersContent":[],"spellsContent":[],"darkSpellsContent":[],"barackArmyDateTime":""},)"
            R"("laboratoryContent":{"hasSoldier":false,"soldierUniqueID":0,"dateTime":""}})");

  // And back: the same text.
  const std::string body = provider->GetDataJson();
  // Loading the text and writing it again must give the same text, so no field is lost or changed
  // on the way.
  provider->LoadDataJson(body);
  EXPECT_EQ(provider->GetDataJson(), body);
  EXPECT_NE(list().front(), hall);  // a load takes new records
}

// A missing key falls back to the record's default, which is 1 for the level and zero or empty for
// the others checked here. A value of the wrong type throws.
TEST_F(BuildingDynamicDataProviderTest, ReadingIsLenientOnMissingKeysAndStrictOnTypes) {
  provider->LoadDataJson(R"({"content":[{"commonContent":{"buildingId":3}},{}]})");
  ASSERT_EQ(list().size(), 2u);
  const auto& storage = *list()[0];
  EXPECT_EQ(storage.commonContent.buildingId, 3);
  EXPECT_EQ(storage.commonContent.level, 1);
  EXPECT_EQ(storage.building, "");
  ASSERT_TRUE(storage.resourcesContent);  // a loaded record always has one
  EXPECT_EQ(storage.resourcesContent->storedAmount, 0);
  EXPECT_EQ(storage.resourcesContent->lastCollectDate, "");
  // A load replaces the whole record, so a body without content leaves an empty list, not the
  // previous one.
  provider->LoadDataJson("{}");
  EXPECT_TRUE(list().empty());

  list().push_back(Record(50));
  const std::string kept = provider->GetDataJson();
  // Covers text that is not JSON, a root or member of the wrong kind, a number given as a string,
  // and 99999999999, which does not fit a 32-bit int.
  const char* broken[] = {
      "",
      "not json",
      R"({"content":{}})",
      R"({"content":[7]})",
      R"({"content":[{"building":5}]})",
      R"({"content":[{"commonContent":{"positionX":"3"}}]})",
      R"({"content":[{"resourcesContent":{"storedAmount":99999999999}}]})",
      "[]",
  };
  for (const char* text : broken) {
    EXPECT_THROW(provider->LoadDataJson(text), engine::ParseError) << text;
    // A failed load must leave the old data whole, so the provider cannot overwrite it before the
    // entire text has been read.
    EXPECT_EQ(provider->GetDataJson(), kept) << "changed by " << text;
  }
}

TEST_F(BuildingDynamicDataProviderTest, ANewBuildingGetsAnIdAboveEveryIdInUse) {
  auto first = Record(50);
  provider->OnAddedNewBuilding(first);
  EXPECT_EQ(first->commonContent.uniqueId, 1);
  provider->OnAddedNewBuilding(Record(90, 1, 1, 1));
  provider->OnAddedNewBuilding(Record(90, 1, 4, 4));
  auto fourth = Record(3);
  provider->OnAddedNewBuilding(fourth);
  EXPECT_EQ(fourth->commonContent.uniqueId, 4);
  // Each addition raises one update event.
  EXPECT_EQ(updates, 4);

  // After a removal the count plus one (4) would repeat the last record's id.
  provider->BuildingMapData().RemoveBuilding({1, 1});
  // The ids 1, 3 and 4 remain, so the next one is the highest plus one: 5.
  ASSERT_EQ(list().size(), 3u);
  auto next = Record(0);
  provider->OnAddedNewBuilding(next);
  EXPECT_EQ(next->commonContent.uniqueId, 5);
  EXPECT_EQ(list().back(), next);
}

// The record is found by its uniqueId and its slot takes the new pointer, so the order of the list
// stays the same. Id 2 sits at index 1.
TEST_F(BuildingDynamicDataProviderTest, AMoveReplacesTheRecordInItsPlace) {
  for (int id = 1; id <= 3; ++id) list().push_back(Record(90, 1, id, id, id));
  auto moved = Record(90, 1, 20, 21, 2);
  provider->OnUpdateBuildingTransport(moved);
  EXPECT_EQ(list()[1], moved);
  EXPECT_EQ(updates, 1);

  // An unknown id throws before anything changes: no record is added, none is replaced and no
  // event is raised.
  EXPECT_THROW(provider->OnUpdateBuildingTransport(Record(90, 1, 0, 0, 9)), engine::LookupError);
  EXPECT_EQ(list().size(), 3u);
  EXPECT_EQ(list()[1], moved);
  EXPECT_EQ(updates, 1);
}

// A clean start empties the old map, army and laboratory data and fills the map with deep copies
// of the first-login records.
TEST_F(BuildingDynamicDataProviderTest, CleanDataIsACopyOfTheFirstLoginMap) {
  auto& firstLogin = *engine::AssetDatabase::Current().Create<StaticBuildingMapData>("first");
  firstLogin.mapData.content->push_back(Record(50, 1, 33, 33, 1));
  provider->firstLoginMapData = &firstLogin;
  provider->ArmyContent().barackArmyDateTime = "x";
  provider->LaboratoryContent().hasSoldier = true;
  // Keeps the old list alive past the reset. It must come out empty, so other holders of it do not
  // go on seeing the old village.
  const auto oldList = provider->BuildingMapData().content;
  oldList->push_back(Record(30));

  provider->CreateCleanData();
  EXPECT_TRUE(oldList->empty());
  ASSERT_EQ(list().size(), 1u);
  // Different pointers with equal starting values: raising the copy to level 5 must leave the
  // template at 1.
  EXPECT_NE(list()[0], firstLogin.mapData.content->at(0));
  list()[0]->commonContent.level = 5;
  EXPECT_EQ(firstLogin.mapData.content->at(0)->commonContent.level, 1);
  EXPECT_EQ(provider->ArmyContent().barackArmyDateTime, "");
  EXPECT_FALSE(provider->LaboratoryContent().hasSoldier);

  // A second clean start reads the template again, so the hall returns from level 5 to 1.
  provider->CreateCleanData();
  EXPECT_EQ(provider->BuildingMapData().GetHallLevel(), 1);
}

// The records are looked up by building id, as 50 for the hall, 30 for barracks, 32 for the
// laboratory and 90 for huts. Level queries on an empty map give 0 and the hall record is null.
TEST_F(BuildingDynamicDataProviderTest, QueriesFindTheFirstRecordOfAKind) {
  BuildingMapDynamicData map;
  EXPECT_EQ(map.GetHallLevel(), 0);
  EXPECT_EQ(map.GetBarracksLevel(), 0);
  EXPECT_FALSE(map.IsLaboratoryHaving());
  EXPECT_EQ(map.GetHallData(), nullptr);
  EXPECT_TRUE(map.GetGoldStorages().empty());

  // A reference to the shared list, so records added here are visible in the map at once.
  auto& c = *map.content;
  c.push_back(Record(30, 2, 1, 1));
  c.push_back(Record(50, 4, 10, 10));
  c.push_back(Record(30, 5, 2, 2));
  c.push_back(Record(3, 2, 3, 3));  // gold storage
  c.push_back(Record(0, 1, 4, 4));  // elixir storage
  c.push_back(Record(3, 1, 5, 5));  // gold storage
  c.push_back(Record(2, 1, 6, 6));  // gold collector
  c.push_back(Record(90, 1, 7, 7));
  c.push_back(Record(32, 3, 8, 8));
  c.push_back(Record(90, 1, 7, 7));  // shares a cell with the hut before it
  EXPECT_EQ(map.GetHallLevel(), 4);
  EXPECT_EQ(map.GetHallData(), c[1]);
  // Two records have id 30, with levels 2 and 5. The first in the list decides, not the highest.
  EXPECT_EQ(map.GetBarracksLevel(), 2);
  EXPECT_EQ(map.GetAcademyLevel(), 3);
  EXPECT_TRUE(map.IsLaboratoryHaving());
  EXPECT_EQ(map.GetHutCount(), 2);
  EXPECT_EQ(map.GetHavingAmount(30), 2);
  EXPECT_EQ(map.GetGoldStorages(), (std::vector<BuildingContentPtr>{c[3], c[5]}));
  EXPECT_EQ(map.GetElixirStorages(), (std::vector<BuildingContentPtr>{c[4]}));
  int level = -1;
  EXPECT_EQ(map.GetBuildId({14, 14}, level), 50);  // the cell plus (4, 4)
  EXPECT_EQ(level, 4);
  // A miss gives id 0 and also sets the level to 0. Id 0 belongs to elixir storages too, so the
  // level is what marks the miss here.
  EXPECT_EQ(map.GetBuildId({60, 60}, level), 0);
  EXPECT_EQ(level, 0);

  // Copying the map copies the pointer to the list, so a removal through the copy also shows in c.
  BuildingMapDynamicData copy = map;  // shares the list
  auto secondHut = c[9];
  // No record stands at this cell, so the call leaves all ten in place.
  copy.RemoveBuilding({40, 40});
  EXPECT_EQ(c.size(), 10u);
  copy.RemoveBuilding({7, 7});
  ASSERT_EQ(c.size(), 9u);
  // The hut at index 7 was removed and the second one moved from index 9 to 8.
  EXPECT_EQ(c[8], secondHut);  // only the first at that cell went

  BuildingContentPtr found;
  provider->BuildingMapData() = map;
  EXPECT_TRUE(provider->GetBuildingData(30, found));
  EXPECT_EQ(found, c[0]);
  // A failed lookup also clears the output, so the record found just before cannot be mistaken for
  // a result.
  EXPECT_FALSE(provider->GetBuildingData(40, found));
  EXPECT_EQ(found, nullptr);

  // Fills in the name from the building id, here 50 and 3; the records were made with empty names.
  map.OnValidate();
  EXPECT_EQ(c[1]->building, "TownHall");
  EXPECT_EQ(c[3]->building, "GoldStorage");
}

// The result is the stored amount plus rate times hours since the last collection. At 100 an hour,
// 90 minutes make 150, and with 20 stored the total is 170. With a capacity of 100 the made part
// is cut to 100, giving 120. Thirty minutes ahead of the clock makes -50 and a total of -30.
TEST_F(BuildingDynamicDataProviderTest, StoredAmountAddsWhatWasMadeSinceTheLastCollection) {
  // Fixes the local offset at zero, so the dates written as text and read back do not depend on
  // the machine's time zone.
  engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan());
  const engine::DateTime now = engine::DateTime::Now();
  struct Case {
    double minutesAgo;
    int capacity;
    int expected;
  };
  const Case cases[] = {
      {90, 1000, 170},   // 150 made
      {90, 100, 120},    // the cap holds the made part only
      {-30, 1000, -30},  // a date ahead of the clock makes a negative part
  };
  for (const Case& c : cases) {
    BuildingResourcesContentDynamicData resources;
    resources.storedAmount = 20;
    resources.lastCollectDate = (now - engine::TimeSpan::FromMinutes(c.minutesAgo)).ToInvariantString();
    EXPECT_EQ(resources.GetTotalCurrentStoredAmount(100, c.capacity), c.expected) << c.minutesAgo;
  }
  // With no collection date there is nothing to count from: the stored amount comes back unchanged
  // and the date is set to now. The getter therefore modifies the record.
  BuildingResourcesContentDynamicData fresh;
  fresh.storedAmount = 7;
  EXPECT_EQ(fresh.GetTotalCurrentStoredAmount(100, 1000), 7);
  EXPECT_EQ(fresh.lastCollectDate, now.ToInvariantString());
  // The override is static and would carry over into later tests, so it is removed here.
  engine::DateTime::SetLocalOffsetOverride(std::nullopt);
}
