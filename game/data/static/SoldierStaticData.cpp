/*
 * Fills the soldier tables from JSON, one function per record type. Reading goes from the outside
 * in: the two lists, then a kind with its fixed values, then its level rows, which split into
 * battle, research and unlock records. The key strings equal the member names, but only the
 * strings tie the code to the data, so a member can be renamed alone while a key cannot. No
 * function here checks a range or compares one field with another.
 */
#include "game/data/static/SoldierStaticData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

using engine::json::Read;

void BarracksStaticData::FromJson(const engine::Json& json) {
  Read(json, "barracksAvailableTrainingTime", barracksAvailableTrainingTime);
  Read(json, "barracksUpgradingTrainingTime", barracksUpgradingTrainingTime);
  Read(json, "housingSpace", housingSpace);
}

// Held once per kind, so a value that should vary by level belongs in SoldierWarLevelData. Units
// differ between fields: movementSpeed is a whole number of tenths, so 16 means 1.6 units per
// second, while attackSpeed and range are plain floats.
void SoldierWarStaticData::FromJson(const engine::Json& json) {
  Read(json, "soldierDamageType", soldierDamageType);
  Read(json, "movementSpeed", movementSpeed);
  Read(json, "attackSpeed", attackSpeed);
  Read(json, "damageRadius", damageRadius);
  Read(json, "range", range);
  Read(json, "deathDamageRadius", deathDamageRadius);
  Read(json, "healSpeed", healSpeed);
  Read(json, "abilityDamageIncrease", abilityDamageIncrease);
  Read(json, "abilityAttackSpeedIncrease", abilityAttackSpeedIncrease);
  Read(json, "summonCooldown", summonCooldown);
  Read(json, "springWeight", springWeight);
  Read(json, "searchRadius", searchRadius);
}

// The per-second, per-attack and per-hit damages are read independently and none is derived from
// another, so a balance change has to edit them together. Target preference and attack type are
// read per level too, so rows of one kind may differ in them.
void SoldierWarLevelData::FromJson(const engine::Json& json) {
  Read(json, "preferredTargetType", preferredTargetType);
  Read(json, "attackType", attackType);
  Read(json, "health", health);
  Read(json, "damagePerSecond", damagePerSecond);
  Read(json, "damagePerAttack", damagePerAttack);
  Read(json, "damagePerHit", damagePerHit);
  Read(json, "abilityDamagePerSecond", abilityDamagePerSecond);
  Read(json, "healingPerSecond", healingPerSecond);
  Read(json, "healingPerPulse", healingPerPulse);
  Read(json, "hpsOnHeroes", hpsOnHeroes);
  Read(json, "dpsResourceBuildings", dpsResourceBuildings);
  Read(json, "damageWhenDestroyed", damageWhenDestroyed);
  Read(json, "damageWhenDestroyedWalls", damageWhenDestroyedWalls);
  Read(json, "damageWalls", damageWalls);
  Read(json, "damageUponDeath", damageUponDeath);
  Read(json, "golemitesSpawnedUponDeath", golemitesSpawnedUponDeath);
  Read(json, "skeletonsPerSummon", skeletonsPerSummon);
  Read(json, "maximumSkeletonsSummoned", maximumSkeletonsSummoned);
  Read(json, "dpsOnHeroes", dpsOnHeroes);
  Read(json, "speedDecrease", speedDecrease);
  Read(json, "attackRateDecrease", attackRateDecrease);
  Read(json, "healthRecovery", healthRecovery);
  Read(json, "regenTime", regenTime);
  Read(json, "damage", damage);
}

void LaboratoryContent::FromJson(const engine::Json& json) {
  Read(json, "researchCost", researchCost);
  Read(json, "laboratoryResearchTime", laboratoryResearchTime);
  Read(json, "laboratoryLevelRequired", laboratoryLevelRequired);
}

// The unlock level concerns the kind but is stored in each level row, so the rows of one kind can
// hold different values.
void BarracksContent::FromJson(const engine::Json& json) { Read(json, "barracksLevelRequired", barracksLevelRequired); }

// The level number is plain data and rows are not sorted by it. Since level n is expected at
// position n - 1, level 3 must be the third row in the JSON.
void SoldierLevelData::FromJson(const engine::Json& json) {
  Read(json, "level", level);
  Read(json, "soldierWarLevelData", soldierWarLevelData);
  Read(json, "laboratoryContent", laboratoryContent);
  Read(json, "barracksContent", barracksContent);
}

void SoldierData::FromJson(const engine::Json& json) {
  Read(json, "barackSoldierType", barackSoldierType);
  Read(json, "barracksStaticData", barracksStaticData);
  Read(json, "soldierWarStaticData", soldierWarStaticData);
  Read(json, "soldierLevelData", soldierLevelData);
}

// Minions have no training record. The key is the same as for trained soldiers, but its value is a
// MinionSoldier, so the two kinds must not be compared by number.
void MinionSoldierData::FromJson(const engine::Json& json) {
  Read(json, "barackSoldierType", barackSoldierType);
  Read(json, "soldierWarStaticData", soldierWarStaticData);
  Read(json, "soldierLevelData", soldierLevelData);
}

void SoldierStaticData::FromJson(const engine::Json& json) {
  Read(json, "soldierData", soldierData);
  Read(json, "minionSoldierData", minionSoldierData);
}

}  // namespace Global::Data
