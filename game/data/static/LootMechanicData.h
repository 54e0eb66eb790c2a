// The raid rules: what earns each star and which share of a building's
// currency a raid takes, by town-hall level and by the level difference.
// Readers index the arrays directly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/BuildingCategory.h"

namespace Global::Data {

struct VictroyDefeat {
  int32_t FirstStarPercentage = 0;
  BuildingCategory SecondStarBuildingCategory = BuildingCategory::Hall;
  int32_t ThirdStarPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct StorageLooting {
  int32_t TownHallLevel = 0;
  int32_t LootingPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct CollectorLooting {
  int32_t TownHallLevel = 0;
  int32_t LootingPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct ClanCastleLooting {
  int32_t TownHallLevel = 0;
  int32_t LootingPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct TownHallLooting {
  int32_t TownHallLevel = 0;
  int32_t LootingPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct DiffrenceTownHallsLevel {
  int32_t Diffrence = 0;
  int32_t LootingPercentage = 0;

  void FromJson(const engine::Json& json);
};

struct LootMechanicData {
  VictroyDefeat VictroyDefeatData;
  std::vector<StorageLooting> StorageLootings;
  std::vector<CollectorLooting> CollectorLootings;
  std::vector<ClanCastleLooting> ClanCastleLootings;
  std::vector<TownHallLooting> TownHallLootings;
  std::vector<DiffrenceTownHallsLevel> DiffrenceTownHallsLevels;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
