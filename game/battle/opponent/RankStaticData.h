// What each building level and soldier level adds to a rank. The opponent's
// rank and the player's are both sums over these tables.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"

namespace WarZone {

using Global::Data::BarracksSoldier;

struct BuildingRankStaticDataContent {
  int level = 0;
  int rank = 0;

  void FromJson(const engine::Json& json);
};

struct SoldierRankStaticDataContent {
  int level = 0;
  int rank = 0;

  void FromJson(const engine::Json& json);
};

struct SoldierRankStaticData {
  BarracksSoldier type = BarracksSoldier::Barbarian;
  std::vector<SoldierRankStaticDataContent> data;

  void FromJson(const engine::Json& json);
};

class RankStaticData final : public engine::ScriptableObject {
 public:
  // The rank of the first row with the level; 0 with a console warning when
  // the table is empty or (hall, barracks) has no such row.
  int GetTownHallRank(int level) const;
  int GetBarracksRank(int level) const;
  // A missing level gives 0 quietly; an empty table still warns.
  int GetAcademyRank(int level) const;
  // Searches the kind's entries in order; no match gives 0 quietly.
  int GetSoldierRank(BarracksSoldier type, int level) const;
  // An authoring aid: replaces the tables with the default ramp (levels 1 to
  // 10; halls 1000 a level, the rest 100 a level).
  void GenerateAuto();

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BuildingRankStaticDataContent> townHallData;
  std::vector<BuildingRankStaticDataContent> barracksData;
  std::vector<BuildingRankStaticDataContent> academyData;
  std::vector<SoldierRankStaticData> soldiers;
};

}  // namespace WarZone
