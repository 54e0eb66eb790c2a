/*
 * Lets a tester place and remove village buildings with the mouse and reset or copy the map.
 * Construct supplies the providers, the grid and the enabling setting, which Start and Update then
 * obey. Placed buildings are tracked as weak references in _buildings, and DeleteBuilding searches
 * only that list. Removal has to keep four things in step: the tracked list, the map's records,
 * the grid's cells and the scene object. WriteMap tells the provider about changed records, while
 * WriteData copies the current map into the separate `data` asset.
 */
#include "game/village/debug/TestAddBuilding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefabs.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/map/GameGrid.h"
#include "game/village/map/MapHelper.h"

namespace InVillage {

using namespace Global::Data;
using Buildings::VillageBuilding;

namespace {
// How far from the pointer's cell a managed building may stand to be removed.
constexpr float kDeleteReach = 2.0f;
}  // namespace

void TestAddBuilding::Construct(MapInputAction* mapInputAction, GameDataContainer* gameDataContainer,
                                Map::GameGrid* gameGrid) {
  _mapInputAction = mapInputAction;
  _gameGrid = gameGrid;
  // Without a container the providers and the enabling setting keep their initial values.
  if (!gameDataContainer) return;
  _buildingDynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
  _staticDataWriter = gameDataContainer->buildingStaticDataProvider;
  _enabledBySettings = gameDataContainer->gameTestSettings && gameDataContainer->gameTestSettings->MapDataDebugger();
}

void TestAddBuilding::Start() {
  // A build for players may still list the tool; it must not touch their village.
  if (!_enabledBySettings) engine::GameObject::Destroy(this);
}

void TestAddBuilding::Update() {
  if (!_enabledBySettings || !engine::Input::GetMouseButtonDown(0)) return;
  engine::Vector2Int cell;
  // Removal comes first, so a click with both R and C held can clear a spot and then build on it.
  if (engine::Input::GetKey(engine::KeyCode::R) && Map::MapHelper::IsInMap(engine::Input::mousePosition(), cell, false))
    DeleteBuilding(cell);
  if (engine::Input::GetKey(engine::KeyCode::C)) {
    if (!typeData) {
      engine::Debug::LogError("Type data is null!", this);
      return;
    }
    if (Map::MapHelper::IsInMap(engine::Input::mousePosition(), cell, false)) PlaceBuilding(cell);
  }
}

std::vector<VillageBuilding*> TestAddBuilding::Buildings() const {
  std::vector<VillageBuilding*> out;
  for (const auto& b : _buildings)
    if (b.usable()) out.push_back(b.get());
  return out;
}

VillageBuilding* TestAddBuilding::PlaceBuilding(engine::Vector2Int cell) {
  BuildingDynamicDataProvider* provider = _buildingDynamicDataProvider.get();
  BuildingStaticDataWriter* tables = _staticDataWriter.get();
  if (!typeData || !prefabData || !provider || !tables || !_gameGrid) return nullptr;
  if (!_gameGrid->CanBuildableNodes(cell, typeData->scale)) return nullptr;
  // Obstacles share templates by footprint, while other categories have one looked up by building
  // id.
  const engine::PrefabRef* prefab = typeData->category == BuildingCategory::Obstacle
                                        ? prefabData->GetObstacleByScale(typeData->scale)
                                        : prefabData->GetBuildingByID(typeData->id);
  if (!prefab) {
    engine::Debug::LogError("No building template for id " + std::to_string(typeData->id), this);
    return nullptr;
  }
  engine::GameObject* go = nullptr;
  try {
    // The cell's y becomes the world's z: cell (3, 5) lands at (3, 0, 5).
    go = engine::Instantiate(prefab->name, {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)},
                             engine::Quaternion::identity());
  } catch (const engine::LookupError& e) {
    engine::Debug::LogError(e.what(), this);
    return nullptr;
  }
  auto* building = go ? go->GetComponent<VillageBuilding>() : nullptr;
  if (!building) {
    // A template without a VillageBuilding component has already been instantiated, so it is
    // destroyed here rather than left in the scene.
    if (go) engine::GameObject::Destroy(go);
    return nullptr;
  }
  building->SetTypeData(typeData);
  // From here the building's own parts take over: its accept confirms the
  // placement, records it and starts its construction.
  building->InitializeForFirstBuild(cell, provider->BuildingMapData().GetHallData(), tables->staticData, 0);
  _buildings.emplace_back(building);
  return building;
}

bool TestAddBuilding::DeleteBuilding(engine::Vector2Int cell) {
  auto it = std::find_if(_buildings.begin(), _buildings.end(), [&](const engine::WeakRef<VillageBuilding>& b) {
    if (!b.usable()) return false;
    const engine::Vector2Int at = b->GetMidPoint();
    // Straight-line distance: an offset of (1, 1) is about 1.41 and within reach, (2, 1) is about
    // 2.24 and is not. The first match in placement order wins, even if a later one is nearer.
    return std::hypot(static_cast<float>(at.x - cell.x), static_cast<float>(at.y - cell.y)) <= kDeleteReach;
  });
  if (it == _buildings.end()) return false;
  // Taken before the erase, which invalidates the iterator.
  VillageBuilding* building = it->get();
  _buildings.erase(it);

  // Its own record, not the first at its cell: a saved trap may share the cell.
  BuildingDynamicDataProvider* provider = _buildingDynamicDataProvider.get();
  // Holding the shared pointer keeps the record alive after it leaves the list. It is matched by
  // identity, so another record with equal values is left alone.
  const BuildingContentPtr record = building->SharedData() ? building->SharedData()->DynamicData : nullptr;
  bool recorded = false;
  if (provider && record && provider->BuildingMapData().content) {
    BuildingContentList& list = *provider->BuildingMapData().content;
    auto found = std::find(list.begin(), list.end(), record);
    if (found != list.end()) {
      list.erase(found);
      recorded = true;
    }
  }
  // Only a confirmed building marked its cells; one still in placement has none.
  if (recorded && _gameGrid && building->buildingTypeData)
    _gameGrid->DemolishProcess(building->GetMidPoint(), building->buildingTypeData->scale);
  // Follows the grid step, which still reads the building's midpoint and type data.
  building->DestroyBuilding();
  if (recorded) WriteMap();
  return true;
}

void TestAddBuilding::ClearMap() {
  BuildingDynamicDataProvider* provider = _buildingDynamicDataProvider.get();
  if (!provider) return;
  BuildingMapDynamicData& map = provider->BuildingMapData();
  // This copy keeps the hall's record alive while the list is emptied, so that it can be put back.
  const BuildingContentPtr hall = map.GetHallData();
  // Looked up first: a catalogue without the hall throws before anything changes.
  const BuildingTypeData* hallType =
      hall && typeDataProvider ? &typeDataProvider->GetTypeData(BuildingCategory::Hall, 0) : nullptr;
  VillageBuilding* hallBuilding = nullptr;
  engine::Scene* scene = gameObject()->scene();
  for (VillageBuilding* b : scene ? scene->FindObjectsOfType<VillageBuilding>(true) : std::vector<VillageBuilding*>{}) {
    // Compares record pointers, so only the building bound to the map's own hall record survives;
    // without a hall every building is destroyed.
    if (hall && b->SharedData() && b->SharedData()->DynamicData == hall)
      hallBuilding = b;
    else
      b->DestroyBuilding();
  }
  _buildings.clear();
  if (hallBuilding) _buildings.emplace_back(hallBuilding);

  // In place: every copy of the map shares this list.
  if (!map.content) map.content = std::make_shared<BuildingContentList>();
  map.content->clear();
  if (hall) map.content->push_back(hall);

  if (_gameGrid) {
    std::vector<std::pair<engine::Vector2Int, const BuildingTypeData*>> footprints;
    // hallType is set only when hall is, so the record can be dereferenced here.
    if (hallType) footprints.emplace_back(hall->commonContent.GetMidPoint(), hallType);
    _gameGrid->ReBuildGrid(footprints);
  }
  WriteMap();
}

void TestAddBuilding::WriteData() {
  BuildingDynamicDataProvider* provider = _buildingDynamicDataProvider.get();
  if (!data || !provider) return;
  // Copies: play changes the player's records in place, never the first-login map.
  BuildingContentList copy;
  if (const auto& content = provider->BuildingMapData().content) {
    copy.reserve(content->size());
    for (const BuildingContentPtr& r : *content) {
      if (!r) continue;
      // Copying the record alone would leave both copies pointing at the same resourcesContent,
      // hence the second allocation below. Null records are dropped from the copy.
      auto record = std::make_shared<BuildingContentDynamicData>(*r);
      if (r->resourcesContent)
        record->resourcesContent = std::make_shared<BuildingResourcesContentDynamicData>(*r->resourcesContent);
      copy.push_back(std::move(record));
    }
  }
  // An existing list is kept and its contents replaced, so other holders of that list see the new
  // map.
  if (!data->mapData.content) data->mapData.content = std::make_shared<BuildingContentList>();
  *data->mapData.content = std::move(copy);
}

// Runs after the record list has been changed, and does nothing once the provider is gone.
void TestAddBuilding::WriteMap() {
  if (BuildingDynamicDataProvider* provider = _buildingDynamicDataProvider.get()) provider->OnBuildingUpgrade();
}

}  // namespace InVillage
