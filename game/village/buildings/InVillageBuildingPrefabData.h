// The building catalogue: the template (a prefab name) of each building id,
// and one obstacle template per footprint size that every obstacle kind of
// that size shares (the kind comes from the type data given at spawn).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "engine/platform/Prefabs.h"

namespace Core {
class ConditionGroup;
}

namespace InVillage::Buildings {

struct BuildingPrefabEntry {
  int id = 0;
  engine::PrefabRef prefab;
  // The resource path of the kind's upgrade condition group; optional.
  std::string conditionGroup;
  // The group once loaded: every building of the kind asks for it. It is an
  // asset of the same database as the catalogue and goes with it.
  mutable Core::ConditionGroup* loadedConditionGroup = nullptr;

  void FromJson(const engine::Json& json);
};

struct ObstaclePrefabData {
  int scale = 0;
  engine::PrefabRef obstacle;

  void FromJson(const engine::Json& json);
};

class InVillageBuildingPrefabData final : public engine::ScriptableObject {
 public:
  // The first template with that building id; nullptr when the catalogue lacks it.
  const engine::PrefabRef* GetBuildingByID(int id) const;
  // The first obstacle template of that size; nullptr when there is none.
  const engine::PrefabRef* GetObstacleByScale(int scale) const;
  // The upgrade condition group of the first entry with that building id,
  // loaded on first use; nullptr when the entry names none or is missing,
  // and (with a console warning) when the group does not load.
  Core::ConditionGroup* GetConditionGroupByID(int id) const;

  // "buildings": [{"id", "prefab", "conditionGroup"}], "obstacles": [{"scale", "obstacle"}].
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<BuildingPrefabEntry> buildings;
  std::vector<ObstaclePrefabData> obstacles;
};

}  // namespace InVillage::Buildings
