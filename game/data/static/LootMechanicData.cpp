/*
 * Reads the raid rules from JSON, with LootMechanicData as the root that fills one star record and
 * five lists of loot shares. Rows keep the order of the data and nothing here sorts them or checks
 * a percentage. Since readers index the lists, a row's position counts, not just the level stored
 * in it.
 */
#include "game/data/static/LootMechanicData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

using engine::json::Read;

// The first and third star are set by a percentage, the second by a building category.
void VictroyDefeat::FromJson(const engine::Json& json) {
  Read(json, "FirstStarPercentage", FirstStarPercentage);
  Read(json, "SecondStarBuildingCategory", SecondStarBuildingCategory);
  Read(json, "ThirdStarPercentage", ThirdStarPercentage);
}

void StorageLooting::FromJson(const engine::Json& json) {
  Read(json, "TownHallLevel", TownHallLevel);
  Read(json, "LootingPercentage", LootingPercentage);
}

void CollectorLooting::FromJson(const engine::Json& json) {
  Read(json, "TownHallLevel", TownHallLevel);
  Read(json, "LootingPercentage", LootingPercentage);
}

void ClanCastleLooting::FromJson(const engine::Json& json) {
  Read(json, "TownHallLevel", TownHallLevel);
  Read(json, "LootingPercentage", LootingPercentage);
}

void TownHallLooting::FromJson(const engine::Json& json) {
  Read(json, "TownHallLevel", TownHallLevel);
  Read(json, "LootingPercentage", LootingPercentage);
}

// Keyed by a level difference instead of a town-hall level.
void DiffrenceTownHallsLevel::FromJson(const engine::Json& json) {
  Read(json, "Diffrence", Diffrence);
  Read(json, "LootingPercentage", LootingPercentage);
}

// Keys are matched by text, so VictroyDefeatData and DiffrenceTownHallsLevels must be spelled the
// same here and in the data.
void LootMechanicData::FromJson(const engine::Json& json) {
  Read(json, "VictroyDefeatData", VictroyDefeatData);
  Read(json, "StorageLootings", StorageLootings);
  Read(json, "CollectorLootings", CollectorLootings);
  Read(json, "ClanCastleLootings", ClanCastleLootings);
  Read(json, "TownHallLootings", TownHallLootings);
  Read(json, "DiffrenceTownHallsLevels", DiffrenceTownHallsLevels);
}

}  // namespace Global::Data
