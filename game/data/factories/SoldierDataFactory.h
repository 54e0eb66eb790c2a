// Single battle values of a soldier kind at the player's saved level,
// answered straight from the soldier balance tables. A kind whose tables lack
// the saved level throws engine::LookupError naming it.
#pragma once

#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/static/SoldierStaticData.h"

namespace Global::Data {

class SoldierDynamicDataProvider;
class SoldierStaticDataWriter;

class SoldierDataFactory final : public engine::ScriptableObject {
 public:
  int GetSoldierLevel(BarracksSoldier kind) const;
  const SoldierData& GetSoldierData(BarracksSoldier kind) const;
  // In units per second (the table holds tenths).
  float GetMovementSpeed(BarracksSoldier kind) const;
  float GetAttackSpeed(BarracksSoldier kind) const;
  float GetAttackRange(BarracksSoldier kind) const;
  // Of the level record at the saved level.
  int GetAttackDamage(BarracksSoldier kind) const;
  int GetHealth(BarracksSoldier kind) const;

  // "soldierStaticDataWriter", "soldierDynamicDataProvider": references.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  SoldierStaticDataWriter* soldierStaticDataWriter = nullptr;
  SoldierDynamicDataProvider* soldierDynamicDataProvider = nullptr;

 private:
  const SoldierWarLevelData& LevelRecord(BarracksSoldier kind) const;
};

}  // namespace Global::Data
