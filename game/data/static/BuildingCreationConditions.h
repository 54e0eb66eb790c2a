// How many buildings of each kind the player may own at each town-hall level.
// The build menu locks a kind with the current row and shows the next one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "game/common/BuildingCategory.h"
#include "game/data/types/BuildingKinds.h"

namespace Global::Data {

struct Conditions {
  int32_t townHallLevel = 0;
  int32_t howManyCanCreate = 0;

  bool operator==(const Conditions&) const = default;
  void FromJson(const engine::Json& json);
};

struct ArmyBuildingConditions {
  BuildingArmy buildingsArmyType = BuildingArmy::Barracks;
  std::vector<Conditions> conditions;

  void FromJson(const engine::Json& json);
};

struct DefenceBuildingConditions {
  BuildingDefence buildingsDefenceType = BuildingDefence::Cannon;
  std::vector<Conditions> conditions;

  void FromJson(const engine::Json& json);
};

struct ResourcesBuildingConditions {
  BuildingResources buildingsResourcesType = BuildingResources::ElixirStorage;
  std::vector<Conditions> conditions;

  void FromJson(const engine::Json& json);
};

struct TrapsBuildingConditions {
  BuildingTraps buildingTrapsType = BuildingTraps::Bomb;
  std::vector<Conditions> conditions;

  void FromJson(const engine::Json& json);
};

struct WallBuildingConditions {
  BuildingWall buildingWallType = BuildingWall::Wall;
  std::vector<Conditions> conditions;

  void FromJson(const engine::Json& json);
};

struct BuildingCreationConditions {
  std::vector<ArmyBuildingConditions> armyBuildingConditions;
  std::vector<DefenceBuildingConditions> defenceBuildingConditions;
  std::vector<ResourcesBuildingConditions> resourcesBuildingConditions;
  std::vector<TrapsBuildingConditions> trapsBuildingConditions;
  std::vector<WallBuildingConditions> wallBuildingConditions;

  // The rows of the first record of that kind; nullptr when there is none.
  const std::vector<Conditions>* GetConditions(BuildingArmy type) const;
  const std::vector<Conditions>* GetConditions(BuildingDefence type) const;
  const std::vector<Conditions>* GetConditions(BuildingResources type) const;
  const std::vector<Conditions>* GetConditions(BuildingTraps type) const;
  const std::vector<Conditions>* GetConditions(BuildingWall type) const;

  // The row of exactly that town-hall level, else {0, 0}. A category without
  // conditions, or a kind without a record, logs two console errors and
  // answers {0, 0}.
  Conditions GetCurrentCondition(BuildingCategory category, int type, int townHallLevel) const;
  // The earliest row that allows more than the current level's row (none
  // counts as 0). False, with result {0, 0}, when no row allows more or the
  // kind has no conditions.
  bool GetNextCondition(BuildingCategory category, int type, int townHallLevel, Conditions& result) const;

  void FromJson(const engine::Json& json);

 private:
  const std::vector<Conditions>* ConditionsOf(BuildingCategory category, int type) const;
};

}  // namespace Global::Data
