// The barracks queue and the running research travel in the village file
// beside the map: written in full, read back alike, absent in older files,
// and a damaged record is refused without touching what is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/BuildingMapJson.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;

namespace {

// Gives each test its own provider and counts its update notices. Tests compare the count with one
// taken just before the step they check, since earlier steps may have raised notices too.
class VillageFileRecordsTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    provider = engine::AssetDatabase::Current().Create<BuildingDynamicDataProvider>("map");
    listeners.push_back(provider->OnDataUpdated().Add([this] { ++updates; }));
  }

  // Puts one hall on the map and fills both records with values that differ from the defaults, so
  // a lost field shows. The queue holds kind 0 twice, so merged or reordered entries show as well.
  // The army record is edited in place through a reference, while the laboratory record is
  // replaced whole.
  void FillRecords() {
    auto hall = std::make_shared<BuildingContentDynamicData>();
    hall->commonContent.buildingId = 50;
    hall->commonContent.uniqueId = 1;
    provider->BuildingMapData().content->push_back(hall);
    auto& army = provider->ArmyContent();
    army.soldiersContent = {{0}, {0}, {1}};
    army.spellsContent = {{4}};
    army.barackArmyDateTime = "12/27/2026 06:50:00";
    provider->SetLaboratoryContent({true, 2, "12/27/2026 06:40:00"});
  }

  BuildingDynamicDataProvider* provider = nullptr;
  int updates = 0;
};

}  // namespace

TEST_F(VillageFileRecordsTest, BothRecordsFollowTheMapAndComeBackAlike) {
  FillRecords();
  const std::string text = provider->GetDataJson();
  // The text opens with the bracket that closes the map's list, so matching the end of the file
  // proves the order: map, army, laboratory, nothing after. The empty dark spell list is still
  // written, as [].
  const std::string tail =
      R"(],"armyContent":{"soldiersContent":[{"havingSoldierUniqueID":0},{"havingSoldierUniqueID":0},)"
      R"({"havingSoldierUniqueID":1}],"spellsContent":[{"havingSpellUniqueID":4}],"darkSpellsContent":[],)"
      R"("barackArmyDateTime":"12/27/2026 06:50:00"},)"
      R"("laboratoryContent":{"hasSoldier":true,"soldierUniqueID":2,"dateTime":"12/27/2026 06:40:00"}})";
  ASSERT_TRUE(text.starts_with(R"({"content":[{)")) << text;
  EXPECT_TRUE(text.ends_with(tail)) << text;

  auto* other = engine::AssetDatabase::Current().Create<BuildingDynamicDataProvider>("other");
  other->LoadDataJson(text);
  // Writing the loaded copy again must give the same text, which covers every written field, not
  // just those checked below.
  EXPECT_EQ(other->GetDataJson(), text);
  // An assertion, because the next line reads index 2.
  ASSERT_EQ(other->ArmyContent().soldiersContent.size(), 3u);
  EXPECT_EQ(other->ArmyContent().soldiersContent[2].havingSoldierUniqueID, 1);
  EXPECT_TRUE(other->LaboratoryContent().hasSoldier);
  EXPECT_EQ(other->LaboratoryContent().soldierUniqueID, 2);

  // A map reader that needs only the map passes over both.
  auto mapOnly = BuildingMapJson::Read(text);
  ASSERT_EQ(mapOnly->size(), 1u);
  EXPECT_EQ(BuildingMapJson::Write(mapOnly.get()).find("armyContent"), std::string::npos);

  // A change in place is written at once.
  const int before = updates;
  // Clearing the list and the call after it must together raise exactly one update.
  provider->ArmyContent().soldiersContent.clear();
  provider->OnBuildingUpgrade();
  EXPECT_EQ(updates, before + 1);
}

TEST_F(VillageFileRecordsTest, AnOlderFileLoadsThemEmpty) {
  FillRecords();
  // The records are full before this load, so the checks below prove that missing records are
  // reset, not merely that a new provider starts empty.
  provider->LoadDataJson(R"({"content":[{"commonContent":{"buildingId":50,"level":2}}]})");
  EXPECT_EQ(provider->BuildingMapData().content->size(), 1u);
  EXPECT_TRUE(provider->ArmyContent().soldiersContent.empty());
  EXPECT_TRUE(provider->ArmyContent().spellsContent.empty());
  EXPECT_EQ(provider->ArmyContent().barackArmyDateTime, "");
  EXPECT_FALSE(provider->LaboratoryContent().hasSoldier);
  EXPECT_EQ(provider->LaboratoryContent().dateTime, "");

  // Nulls and missing keys keep the defaults, unknown keys are passed over.
  provider->LoadDataJson(
      R"({"content":[],"armyContent":{"soldiersContent":null,"later":[1,{}]},"laboratoryContent":null})");
  // A null list reads as empty and a null record as defaults. The unknown key holds a nested array
  // and object, which must be skipped whole for the rest to be read.
  EXPECT_TRUE(provider->ArmyContent().soldiersContent.empty());
  EXPECT_FALSE(provider->LaboratoryContent().hasSoldier);
}

TEST_F(VillageFileRecordsTest, ADamagedRecordIsRefusedAndNothingIsLost) {
  FillRecords();
  const std::string kept = provider->GetDataJson();
  std::string tooLong = R"({"content":[],"armyContent":{"soldiersContent":[)";
  // The <= makes one entry more than the limit. Entries 0 to 4095 are accepted, so the error names
  // index 4096.
  for (size_t i = 0; i <= BuildingMapJson::kMaxArmyEntries; ++i) tooLong += (i ? ",{}" : "{}");
  tooLong += "]}}";
  std::string tooDeep = R"({"content":[],"laboratoryContent":{"x":)";
  // The brackets balance and sit under an unknown key, so only the depth of 70 can be at fault:
  // the limit also holds for values that would otherwise be skipped.
  for (int i = 0; i < 70; ++i) tooDeep += '[';
  for (int i = 0; i < 70; ++i) tooDeep += ']';
  tooDeep += "}}";
  // The rows also show that values are not converted: "0" and 1.5 are no ids, 1 is no boolean, and
  // 99999999999 does not fit in 32 bits.
  const struct {
    std::string text;
    const char* field;  // named by the error; empty for a text that is no JSON
  } broken[] = {
      {R"({"content":[],"armyContent":[]})", "armyContent"},
      {R"({"content":[],"armyContent":{"soldiersContent":{}}})", "armyContent.soldiersContent"},
      {R"({"content":[],"armyContent":{"soldiersContent":[3]}})", "armyContent.soldiersContent[0]"},
      {R"({"content":[],"armyContent":{"soldiersContent":[{"havingSoldierUniqueID":"0"}]}})",
       "armyContent.soldiersContent[0].havingSoldierUniqueID"},
      {R"({"content":[],"armyContent":{"soldiersContent":[{"havingSoldierUniqueID":1.5}]}})",
       "armyContent.soldiersContent[0].havingSoldierUniqueID"},
      {R"({"content":[],"armyContent":{"barackArmyDateTime":7}})", "armyContent.barackArmyDateTime"},
      {R"({"content":[],"laboratoryContent":{"hasSoldier":1}})", "laboratoryContent.hasSoldier"},
      {R"({"content":[],"laboratoryContent":{"soldierUniqueID":99999999999}})", "laboratoryContent.soldierUniqueID"},
      {tooLong, "armyContent.soldiersContent[4096]"},
      {tooDeep, ""},
      {R"({"content":[],"armyContent":{"soldiersContent":[)", ""},
  };
  for (const auto& c : broken) {
    try {
      provider->LoadDataJson(c.text);
      ADD_FAILURE() << "accepted " << c.text.substr(0, 120);
    } catch (const engine::json::FieldError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    } catch (const engine::ParseError& e) {
      // An error without a field is right only for the rows with an empty one, the too deep and
      // the cut-off text. Any other row that lands here fails.
      EXPECT_STREQ(c.field, "") << e.what();
    }
    // Each text opens with a valid empty map, so a load that applied the map before reading the
    // records would lose the hall here. The provider is not refilled between rows, so each refusal
    // must leave it whole for the next.
    EXPECT_EQ(provider->GetDataJson(), kept) << "changed by " << c.text.substr(0, 120);
  }
}
