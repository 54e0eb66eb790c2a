/*
 * Reads the catalogue from JSON and answers lookups by walking the lists in order, so the first
 * match wins and no index has to be kept in step.
 */
#include "game/village/buildings/InVillageBuildingPrefabData.h"

#include "engine/platform/Json.h"
#include "game/core/conditions/ConditionGroup.h"

namespace InVillage::Buildings {

void BuildingPrefabEntry::FromJson(const engine::Json& json) {
  engine::json::ReadRequired(json, "id", id);
  engine::json::ReadRequired(json, "prefab", prefab.name);
  engine::json::Read(json, "conditionGroup", conditionGroup);
  // Drops the cached group, since a reread entry may name another path.
  loadedConditionGroup = nullptr;
}

void ObstaclePrefabData::FromJson(const engine::Json& json) {
  engine::json::ReadRequired(json, "scale", scale);
  engine::json::ReadRequired(json, "obstacle", obstacle.name);
}

// An entry with an empty prefab name is passed over, so a later entry with the same id can still
// answer.
const engine::PrefabRef* InVillageBuildingPrefabData::GetBuildingByID(int id) const {
  for (const auto& entry : buildings)
    if (entry.id == id && !entry.prefab.empty()) return &entry.prefab;
  return nullptr;
}

Core::ConditionGroup* InVillageBuildingPrefabData::GetConditionGroupByID(int id) const {
  for (const auto& entry : buildings) {
    if (entry.id != id) continue;
    if (entry.conditionGroup.empty()) return nullptr;
    // Unlike the prefab lookup, the first entry with the id decides here. A failed load leaves the
    // cache null, so the next call tries again.
    if (!entry.loadedConditionGroup)
      entry.loadedConditionGroup = engine::Resources::Load<Core::ConditionGroup>(entry.conditionGroup);
    return entry.loadedConditionGroup;
  }
  return nullptr;
}

const engine::PrefabRef* InVillageBuildingPrefabData::GetObstacleByScale(int scale) const {
  for (const auto& entry : obstacles)
    if (entry.scale == scale && !entry.obstacle.empty()) return &entry.obstacle;
  return nullptr;
}

void InVillageBuildingPrefabData::Read(const engine::Json& json, engine::AssetReader&) {
  engine::json::Read(json, "buildings", buildings);
  engine::json::Read(json, "obstacles", obstacles);
}

}  // namespace InVillage::Buildings
