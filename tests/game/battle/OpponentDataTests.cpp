// The authored opponent data: rank tables with rows, bands in ascending order
// of maxRank whose kinds can fight (type data, a soldier template, a balance
// record, levels inside it, a charge time), hit points at every soldier and
// hall level, and profiles with entries and names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Enum.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/DataPaths.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/scenes/prefabs/BattleSoldierPrefabs.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;

// Loads the real data files from the source tree, unlike tests that build small tables in memory.
// The data path and the asset types have to be set before the first Load, which needs both to find
// a file and to create the right type.
class OpponentDataTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    WarZone::RegisterBattleAssetTypes();
  }
  // Drops the loaded assets, so the next test starts from the files again and not from objects
  // held over from this one.
  void TearDown() override { engine::Resources::UnloadAll(); }

  // Turns a null result into an exception that names the path. The test then ends there instead of
  // dereferencing null, and callers can work with a plain reference.
  template <class T>
  T& Load(const char* path) {
    T* asset = engine::Resources::Load<T>(path);
    if (!asset) throw engine::LookupError(std::string("missing or not the expected type: ") + path);
    return *asset;
  }
};

TEST_F(OpponentDataTest, TheRankTablesHaveARowForEveryLevelOneToTen) {
  auto& ranks = Load<WarZone::RankStaticData>(WarZone::RankStaticDataPath);
  for (int level = 1; level <= 10; ++level) {
    // The rank lookups return 0 for a level without a row, so a value above 0 proves that the row
    // exists and carries a rank.
    EXPECT_GT(ranks.GetTownHallRank(level), 0) << level;
    EXPECT_GT(ranks.GetBarracksRank(level), 0) << level;
    EXPECT_GT(ranks.GetAcademyRank(level), 0) << level;
  }
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>())
    EXPECT_GT(ranks.GetSoldierRank(kind, 1), 0) << engine::EnumName(kind);
}

TEST_F(OpponentDataTest, EveryBandIsAscendingAndEveryKindInItCanFight) {
  auto& bands = Load<WarZone::EnemySoldierRankData>(WarZone::EnemySoldierRankDataPath);
  auto& types = Load<Global::Data::SoldierTypeDataProvider>(Global::Data::DataPaths::SoldierTypeDataProviderPath);
  auto& balance = Load<Global::Data::SoldierStaticDataWriter>(Global::Data::DataPaths::SoldierStaticDataWriterPath);
  Scenes::RegisterBattleSoldierPrefabs();
  ASSERT_FALSE(bands.data.empty());
  for (size_t b = 0; b < bands.data.size(); ++b) {
    const auto& band = bands.data[b];
    if (b > 0) {
      // The lookup takes the first band whose maxRank is above the rank. A band no higher than the
      // one before it could therefore be reached only as the final fallback, so equal values fail
      // as well.
      EXPECT_GT(band.maxRank, bands.data[b - 1].maxRank) << "band " << b;
    }
    // A band without soldiers would skip the loop below and pass unchecked, so emptiness is tested
    // separately.
    EXPECT_FALSE(band.availableSoldiers.soldiers.empty()) << "band " << b;
    for (const WarZone::SoldierCreateData& soldier : band.availableSoldiers.soldiers) {
      const std::string where = "band " + std::to_string(b) + " " + engine::EnumName(soldier.soldier);
      // Its attack deals nothing.
      EXPECT_NE(soldier.soldier, BarracksSoldier::Balloon) << where;
      // The list may hold null entries, so each one is checked before its type is read. One match
      // is enough.
      bool typed = false;
      for (const Global::Data::SoldierTypeData* type : types.data)
        typed = typed || (type && type->Type() == soldier.soldier);
      EXPECT_TRUE(typed) << where;
      // The spawner's entry of the kind names a registered template (what
      // each template holds is the template tests' part).
      bool listed = false;
      for (const WarZone::SoldierPrefabEntry& entry : Scenes::BattleSoldierPrefabEntries())
        listed = listed || (entry.type == soldier.soldier && engine::Prefabs::Has(entry.prefab));
      EXPECT_TRUE(listed) << where;
      // The loop does not stop at a match, so with duplicate records the last one is checked. The
      // assertion after it must stay fatal, because the record is dereferenced next.
      const Global::Data::SoldierData* record = nullptr;
      for (const auto& data : balance.SoldierStaticData().soldierData)
        if (data.barackSoldierType == soldier.soldier) record = &data;
      ASSERT_NE(record, nullptr) << where;
      // Levels count from 1, so the number of rows is also the highest valid level. A band with
      // levels 2 to 4 needs at least four rows, even though the draw stays below 4 when the two
      // ends differ.
      const int levels = static_cast<int>(record->soldierLevelData.size());
      EXPECT_GE(soldier.minLevel, 1) << where;
      EXPECT_LE(soldier.minLevel, soldier.maxLevel) << where;
      EXPECT_LE(soldier.maxLevel, levels) << where;
      // Charge time must be above zero and the spawn count at least one, so that using the card
      // takes time and puts something on the field.
      EXPECT_GT(soldier.createTime, 0.0f) << where;
      EXPECT_GE(soldier.soldierSpawnCount, 1) << where;
    }
  }
}

// Every soldier and every town hall a battle can field has hit points to lose.
TEST_F(OpponentDataTest, EverySoldierLevelAndEveryHallLevelHasHitPoints) {
  auto& soldiers = Load<Global::Data::SoldierStaticDataWriter>(Global::Data::DataPaths::SoldierStaticDataWriterPath);
  // Goes through every kind in the enum and not just those in the bands, so a kind that no
  // opponent uses yet is covered too.
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>()) {
    const Global::Data::SoldierData* record = nullptr;
    for (const auto& data : soldiers.SoldierStaticData().soldierData)
      if (data.barackSoldierType == kind) record = &data;
    ASSERT_NE(record, nullptr) << engine::EnumName(kind);
    // The row index starts at 0 while levels start at 1, hence the i + 1 in the message.
    for (size_t i = 0; i < record->soldierLevelData.size(); ++i)
      EXPECT_GT(record->soldierLevelData[i].soldierWarLevelData.health, 0)
          << engine::EnumName(kind) << " level " << i + 1;
  }
  auto& buildings =
      Load<Global::Data::BuildingStaticDataWriter>(Global::Data::DataPaths::BuildingStaticDataWriterPath);
  const auto& halls = buildings.Data().hallBuildingStaticData.hallBuildingLevelContent;
  // Without this an empty hall table would pass, since the loop below would have nothing to check.
  ASSERT_FALSE(halls.empty());
  for (const auto& hall : halls) EXPECT_GT(hall.commonContent.health, 0) << "hall level " << hall.level;
}

TEST_F(OpponentDataTest, TheProfilesHaveEntriesAndNames) {
  auto& profiles = Load<WarZone::FakeDataProfile>(WarZone::FakeDataProfilePath);
  // Drawing a profile from an empty name list throws, so both lists need at least one entry. An
  // empty name inside the list would be drawn like any other.
  EXPECT_FALSE(profiles.data.empty());
  EXPECT_FALSE(profiles.profileNames.empty());
  for (const std::string& name : profiles.profileNames) EXPECT_FALSE(name.empty());
}

}  // namespace
