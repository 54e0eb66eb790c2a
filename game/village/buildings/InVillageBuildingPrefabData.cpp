#include "game/village/buildings/InVillageBuildingPrefabData.h"

#include "engine/platform/Json.h"

namespace InVillage::Buildings {

void BuildingPrefabEntry::FromJson(const engine::Json& json) {
  engine::json::ReadRequired(json, "id", id);
  engine::json::ReadRequired(json, "prefab", prefab.name);
}

void ObstaclePrefabData::FromJson(const engine::Json& json) {
  engine::json::ReadRequired(json, "scale", scale);
  engine::json::ReadRequired(json, "obstacle", obstacle.name);
}

const engine::PrefabRef* InVillageBuildingPrefabData::GetBuildingByID(int id) const {
  for (const auto& entry : buildings)
    if (entry.id == id && !entry.prefab.empty()) return &entry.prefab;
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
