/*
 * Combines two sources: the player's saved level for a soldier kind, and the balance tables for
 * that kind. Speed and range are the same at every level and need only the tables, while damage
 * and health go through LevelRecord, which needs both sources. A source that is not set throws
 * LookupError when first needed.
 */
#include "game/data/factories/SoldierDataFactory.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/platform/Json.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/static/SoldierStaticDataWriter.h"

namespace Global::Data {

int SoldierDataFactory::GetSoldierLevel(BarracksSoldier kind) const {
  if (!soldierDynamicDataProvider) throw engine::LookupError("SoldierDataFactory: no soldier level provider");
  return soldierDynamicDataProvider->GetSoldierLevel(kind);
}

const SoldierData& SoldierDataFactory::GetSoldierData(BarracksSoldier kind) const {
  if (!soldierStaticDataWriter) throw engine::LookupError("SoldierDataFactory: no soldier balance tables");
  return soldierStaticDataWriter->GetSoldierData(kind);
}

// A table value of 25 gives 2.5; dividing as float keeps the fraction.
float SoldierDataFactory::GetMovementSpeed(BarracksSoldier kind) const {
  return static_cast<float>(GetSoldierData(kind).soldierWarStaticData.movementSpeed) / 10.0f;
}

float SoldierDataFactory::GetAttackSpeed(BarracksSoldier kind) const {
  return GetSoldierData(kind).soldierWarStaticData.attackSpeed;
}

float SoldierDataFactory::GetAttackRange(BarracksSoldier kind) const {
  return GetSoldierData(kind).soldierWarStaticData.range;
}

int SoldierDataFactory::GetAttackDamage(BarracksSoldier kind) const { return LevelRecord(kind).damagePerSecond; }

int SoldierDataFactory::GetHealth(BarracksSoldier kind) const { return LevelRecord(kind).health; }

// Saved level 1 reads index 0. With 5 records, a saved level of 6 throws and is not lowered to 5.
// The result refers into the balance tables, so it must not outlive them.
const SoldierWarLevelData& SoldierDataFactory::LevelRecord(BarracksSoldier kind) const {
  const int level = GetSoldierLevel(kind);
  const auto& levels = GetSoldierData(kind).soldierLevelData;
  if (level < 1 || static_cast<size_t>(level) > levels.size())
    throw engine::LookupError("No level " + std::to_string(level) + " of " + engine::EnumName(kind) +
                              " in the soldier balance tables");
  return levels[static_cast<size_t>(level - 1)].soldierWarLevelData;
}

void SoldierDataFactory::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("soldierStaticDataWriter"); it != json.end())
    soldierStaticDataWriter = reader.Ref<SoldierStaticDataWriter>(*it);
  if (auto it = json.find("soldierDynamicDataProvider"); it != json.end())
    soldierDynamicDataProvider = reader.Ref<SoldierDynamicDataProvider>(*it);
}

}  // namespace Global::Data
