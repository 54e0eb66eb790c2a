// Every number that describes a building kind at a level: the tables of all
// categories, the creation conditions and the builder-hut table. Readers mostly
// index the level tables directly (level n at position n - 1, kind k at
// position k); the lookups here search by the kind field.
#pragma once

#include "engine/platform/JsonFwd.h"
#include "game/data/static/ArmyBuildingStaticData.h"
#include "game/data/static/BuildTime.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/data/static/BuildingCreationConditions.h"
#include "game/data/static/DefenceBuildingStaticData.h"
#include "game/data/static/HallBuildingStaticData.h"
#include "game/data/static/ObstacleBuildingStaticData.h"
#include "game/data/static/OnboardingBuildingStaticData.h"
#include "game/data/static/ResourcesBuildingStaticData.h"
#include "game/data/static/TrapBuildingStaticData.h"
#include "game/data/static/UniquesBuildingStaticData.h"
#include "game/data/static/WallBuildingStaticData.h"

namespace Global::Data {

class BuildingTypeData;

struct BuildingStaticData {
  ArmyBuildingStaticData armyBuildingStaticData;
  DefenceBuildingStaticData defenceBuildingStaticData;
  HallBuildingStaticData hallBuildingStaticData;
  ResourcesBuildingStaticData resourcesBuildingStaticData;
  TrapBuildingStaticData trapBuildingStaticData;
  WallBuildingStaticData wallBuildingStaticData;
  ObstacleBuildingStaticData obstacleBuildingStaticData;
  OnboardingBuildingStaticData onboardBuildingStaticData;
  BuildingCreationConditions buildingCreationConditions;
  UniquesBuildingStaticData uniquesBuildingStaticData;

  // The price of building a new one: the first cost of the kind's level 1.
  // Categories without level tables here (obstacles, huts, ...) cost {Gold, 0}.
  // Throws engine::LookupError when the kind, its level 1 or its price is missing.
  BuildingCommonCostStaticData GetCostData(const BuildingTypeData& typeData) const;
  // The build time of the kind's level 1; zero for the other categories.
  // Throws engine::LookupError like GetCostData.
  BuildTime GetBuildTime(const BuildingTypeData& typeData) const;
  // Every level of the priced categories costs 1 (a test aid; nothing calls it).
  void TestMode();
  // Rebuilds the obstacle rows' authoring labels.
  void OnValidate();

  void FromJson(const engine::Json& json);

 private:
  const BuildingCommonContentStaticData& FirstLevelOf(const BuildingTypeData& typeData) const;
};

}  // namespace Global::Data
