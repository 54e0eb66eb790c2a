/*
 * Turns building and soldier levels into rank points by linear search through tables that are read
 * from JSON or filled by GenerateAuto. The three building getters share Lookup and differ only in
 * table and warning texts, while soldiers have a table per kind. An unmatched level counts as 0,
 * so callers can sum the results without checking.
 */
#include "game/battle/opponent/RankStaticData.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/platform/Json.h"

namespace WarZone {

namespace {
// `missing` empty: a missing level is not worth a warning.
int Lookup(const std::vector<BuildingRankStaticDataContent>& rows, int level, const char* empty, const char* missing) {
  // An empty table is reported separately and returns early, so one call logs at most one warning.
  if (rows.empty()) {
    engine::Debug::LogWarning(empty);
    return 0;
  }
  for (const BuildingRankStaticDataContent& row : rows)
    if (row.level == level) return row.rank;
  // Tests the first character, so the argument must be a string, never null.
  if (*missing) engine::Debug::LogWarning("Level " + std::to_string(level) + " not found in " + missing);
  return 0;
}

// Row is filled by position, so it must declare level first and rank second. A step of 100 gives
// 100 at level 1 and 1000 at level 10.
template <class Row>
std::vector<Row> Ramp(int step) {
  std::vector<Row> rows;
  for (int level = 1; level <= 10; ++level) rows.push_back(Row{level, level * step});
  return rows;
}
}  // namespace

void BuildingRankStaticDataContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "rank", rank);
}

void SoldierRankStaticDataContent::FromJson(const engine::Json& json) {
  engine::json::Read(json, "level", level);
  engine::json::Read(json, "rank", rank);
}

void SoldierRankStaticData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "type", type);
  engine::json::Read(json, "data", data);
}

int RankStaticData::GetTownHallRank(int level) const {
  return Lookup(townHallData, level, "Town Hall rank static data is empty", "town hall rank static data");
}

int RankStaticData::GetBarracksRank(int level) const {
  return Lookup(barracksData, level, "Barracks rank static data is empty", "barracks rank static data");
}

int RankStaticData::GetAcademyRank(int level) const {
  return Lookup(academyData, level, "Academy rank static data is empty", "");
}

int RankStaticData::GetSoldierRank(BarracksSoldier type, int level) const {
  for (const SoldierRankStaticData& entry : soldiers) {
    // A kind may have several entries: when one lacks the level, the search goes on to the next
    // entry of that kind.
    if (entry.type != type) continue;
    for (const SoldierRankStaticDataContent& row : entry.data)
      if (row.level == level) return row.rank;
  }
  return 0;
}

void RankStaticData::GenerateAuto() {
  townHallData = Ramp<BuildingRankStaticDataContent>(1000);
  academyData = Ramp<BuildingRankStaticDataContent>(100);
  barracksData = Ramp<BuildingRankStaticDataContent>(100);
  soldiers.clear();
  // Casting the index to the enum relies on the kinds being numbered from 0 without gaps.
  for (size_t i = 0; i < engine::EnumCount<BarracksSoldier>(); ++i)
    soldiers.push_back(SoldierRankStaticData{static_cast<BarracksSoldier>(i), Ramp<SoldierRankStaticDataContent>(100)});
}

void RankStaticData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "townHallData", townHallData);
  engine::json::Read(json, "barracksData", barracksData);
  engine::json::Read(json, "academyData", academyData);
  engine::json::Read(json, "soldiers", soldiers);
}

}  // namespace WarZone
