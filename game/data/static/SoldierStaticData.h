// The soldier balance tables: per kind its training values, its fixed battle
// values and one record per level (battle values, research, unlock).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/static/BuildTime.h"
#include "game/data/static/SoldierEnums.h"

namespace Global::Data {

struct BarracksStaticData {
  // The training time the barracks uses, in seconds.
  int32_t barracksAvailableTrainingTime = 0;
  int32_t barracksUpgradingTrainingTime = 0;
  // The room one soldier takes in an army camp.
  int32_t housingSpace = 0;

  void FromJson(const engine::Json& json);
};

// Battle values that do not change with the level.
struct SoldierWarStaticData {
  SoldierDamageType soldierDamageType = SoldierDamageType::Single;
  // Tenths of a unit per second.
  int32_t movementSpeed = 0;
  float attackSpeed = 0;
  int32_t damageRadius = 0;
  float range = 0;
  float deathDamageRadius = 0;
  float healSpeed = 0;
  int32_t abilityDamageIncrease = 0;
  int32_t abilityAttackSpeedIncrease = 0;
  int32_t summonCooldown = 0;
  int32_t springWeight = 0;
  int32_t searchRadius = 0;

  void FromJson(const engine::Json& json);
};

// Battle values of one level; the fields a kind does not use stay 0.
struct SoldierWarLevelData {
  PreferredTarget preferredTargetType = PreferredTarget::None;
  AttackType attackType = AttackType::Ground;
  int32_t health = 0;
  int32_t damagePerSecond = 0;
  float damagePerAttack = 0;
  float damagePerHit = 0;
  int32_t abilityDamagePerSecond = 0;
  int32_t healingPerSecond = 0;
  float healingPerPulse = 0;
  int32_t hpsOnHeroes = 0;
  int32_t dpsResourceBuildings = 0;
  int32_t damageWhenDestroyed = 0;
  int32_t damageWhenDestroyedWalls = 0;
  int32_t damageWalls = 0;
  int32_t damageUponDeath = 0;
  int32_t golemitesSpawnedUponDeath = 0;
  int32_t skeletonsPerSummon = 0;
  int32_t maximumSkeletonsSummoned = 0;
  int32_t dpsOnHeroes = 0;
  int32_t speedDecrease = 0;
  int32_t attackRateDecrease = 0;
  int32_t healthRecovery = 0;
  int32_t regenTime = 0;
  int32_t damage = 0;

  void FromJson(const engine::Json& json);
};

// The price, time and laboratory level of researching a level.
struct LaboratoryContent {
  int32_t researchCost = 0;
  BuildTime laboratoryResearchTime;
  int32_t laboratoryLevelRequired = 0;

  void FromJson(const engine::Json& json);
};

struct BarracksContent {
  // The barracks level that unlocks the kind.
  int32_t barracksLevelRequired = 0;

  void FromJson(const engine::Json& json);
};

struct SoldierLevelData {
  int32_t level = 0;
  SoldierWarLevelData soldierWarLevelData;
  LaboratoryContent laboratoryContent;
  BarracksContent barracksContent;

  void FromJson(const engine::Json& json);
};

struct SoldierData {
  BarracksSoldier barackSoldierType = BarracksSoldier::Barbarian;
  BarracksStaticData barracksStaticData;
  SoldierWarStaticData soldierWarStaticData;
  // Level n at position n - 1.
  std::vector<SoldierLevelData> soldierLevelData;

  void FromJson(const engine::Json& json);
};

struct MinionSoldierData {
  MinionSoldier barackSoldierType = MinionSoldier::Golemites;
  SoldierWarStaticData soldierWarStaticData;
  std::vector<SoldierLevelData> soldierLevelData;

  void FromJson(const engine::Json& json);
};

struct SoldierStaticData {
  std::vector<SoldierData> soldierData;
  std::vector<MinionSoldierData> minionSoldierData;

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
