// The outcome of a building requirement check: per kind, how many may still be
// built at the town hall's level (Current...) and how many stand (Max...).
#pragma once

#include <cstdint>

namespace InVillage {

// Zero-initialised records that carry the outcome of one check as pairs of counts, grouped by
// category and gathered with two flags in ConditionResult. Nothing here computes, clamps or
// cross-checks the values, so whoever fills a record must keep flags and counts consistent.
// Defaulted comparisons run over whole records, which lets a result be compared with an earlier
// one in a single test.
struct ConditionResultArmyBuilding {
  int32_t CurrentBarracks = 0;
  int32_t MaxBarracks = 0;
  int32_t CurrentArmyCamp = 0;
  int32_t MaxArmyCamp = 0;
  int32_t CurrentLaboratory = 0;
  int32_t MaxLaboratory = 0;

  // Defaulted, so a field added later joins the comparison by itself; records that differ only in
  // MaxLaboratory, say 0 against 1, are unequal.
  bool operator==(const ConditionResultArmyBuilding&) const = default;
};

struct ConditionResultDefenceBuilding {
  int32_t CurrentCannon = 0;
  int32_t MaxCannon = 0;
  int32_t CurrentArcherTower = 0;
  int32_t MaxArcherTower = 0;
  int32_t CurrentWizardTower = 0;
  int32_t MaxWizardTower = 0;
  int32_t CurrentMortar = 0;
  int32_t MaxMortar = 0;
  int32_t CurrentAirDefenceTower = 0;
  int32_t MaxAirDefenceTower = 0;
  int32_t CurrentXBow = 0;
  int32_t MaxXBow = 0;
  int32_t CurrentInfernoTower = 0;
  int32_t MaxInfernoTower = 0;
  int32_t CurrentCatapult = 0;
  int32_t MaxCatapult = 0;
  int32_t CurrentSpecialTower = 0;
  int32_t MaxSpecialTower = 0;

  bool operator==(const ConditionResultDefenceBuilding&) const = default;
};

struct ConditionResultResourcesBuilding {
  int32_t CurrentElixirStorage = 0;
  int32_t MaxElixirStorage = 0;
  int32_t CurrentElixirCollector = 0;
  int32_t MaxElixirCollector = 0;
  int32_t CurrentGoldCollector = 0;
  int32_t MaxGoldCollector = 0;
  int32_t CurrentGoldStorage = 0;
  int32_t MaxGoldStorage = 0;

  bool operator==(const ConditionResultResourcesBuilding&) const = default;
};

struct ConditionResultTrapBuilding {
  int32_t CurrentBomb = 0;
  int32_t MaxBomb = 0;
  int32_t CurrentSpring = 0;
  int32_t MaxSpring = 0;
  int32_t CurrentMine = 0;
  int32_t MaxMine = 0;
  int32_t CurrentAirStrike = 0;
  int32_t MaxAirStrike = 0;

  bool operator==(const ConditionResultTrapBuilding&) const = default;
};

struct ConditionResultWall {
  int32_t CurrentWall = 0;
  int32_t MaxWall = 0;

  bool operator==(const ConditionResultWall&) const = default;
};

struct ConditionResult {
  // Starts false, so a result nobody has filled in does not read as ready.
  bool Ready = false;
  bool HasRequirements = false;
  ConditionResultArmyBuilding BuildingArmy;
  ConditionResultDefenceBuilding BuildingDefence;
  ConditionResultResourcesBuilding BuildingResource;
  ConditionResultTrapBuilding BuildingTrap;
  ConditionResultWall Wall;

  // Compares the flags, then each nested record through its own operator==; a nested type without
  // one would leave this operator deleted.
  bool operator==(const ConditionResult&) const = default;
};

}  // namespace InVillage
