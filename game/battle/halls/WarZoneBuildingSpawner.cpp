/*
 * Waits for the opponent's data from FakeDataGenerator and turns it into two halls on the first
 * announcement, or into a new level for the opponent's hall on later ones. Construct must run
 * first, as it reads the village map and the building tables and subscribes to the generator.
 * Levels pass through HallLevelInTable before they are used to look up hit points, and the
 * navigation bake comes last, once both halls have been handled.
 */
#include "game/battle/halls/WarZoneBuildingSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/nav/NavMeshManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"

namespace WarZone {

void WarZoneBuildingSpawner::Construct(Global::Data::GameDataContainer* container, NavMeshManager* navMeshManager,
                                       WarZoneTargetContainer* warZoneTargetContainer,
                                       FakeDataGenerator* fakeDataGenerator, WarZoneFinishController* finishController,
                                       UIWarZoneCurrencyManager* currencyManager) {
  _navMeshManager = navMeshManager;
  _warZoneTargetContainer = warZoneTargetContainer;
  _fakeDataGenerator = fakeDataGenerator;
  _finishController = finishController;
  _currencyManager = currencyManager;
  if (container) {
    // The map and the tables are read once here, and spawning works from these members without
    // going back to the container.
    if (container->userBuildingDynamicDataProvider)
      _userMapDynamicData = container->userBuildingDynamicDataProvider->BuildingMapData();
    if (container->buildingStaticDataProvider) _staticData = container->buildingStaticDataProvider->Data();
  }
  if (_fakeDataGenerator)
    _onGeneratedNewFakeData = _fakeDataGenerator->AddOnGeneratedNewFakeData(
        [this](const FakeData& fakeData) { OnGeneratedNewFakeDataHandler(fakeData); });
}

void WarZoneBuildingSpawner::OnDisable() { _onGeneratedNewFakeData.Reset(); }

int WarZoneBuildingSpawner::HallLevelInTable(int level) const {
  const int top = static_cast<int>(_staticData.hallBuildingStaticData.hallBuildingLevelContent.size());
  // With a table of 10 levels, 14 becomes 10 and 0 becomes 1. The inner max keeps the upper bound
  // at 1 for an empty table, because std::clamp is undefined when the upper bound is below the
  // lower.
  const int kept = std::clamp(level, 1, std::max(top, 1));
  if (kept != level)
    engine::Debug::LogError("Town hall level " + std::to_string(level) + " is outside the hall table (1 to " +
                                std::to_string(top) + "); the battle hall is level " + std::to_string(kept),
                            this);
  return kept;
}

int WarZoneBuildingSpawner::HallHealth(int level) const {
  const auto& table = _staticData.hallBuildingStaticData.hallBuildingLevelContent;
  // A level outside the table gives 0 hit points, which the health part treats as an empty bar.
  if (level < 1 || level > static_cast<int>(table.size())) return 0;
  return table[static_cast<size_t>(level - 1)].commonContent.health;
}

WarZoneBuilding* WarZoneBuildingSpawner::SpawnHall(engine::Vector3 position, int level, TargetOwnType ownType) {
  engine::GameObject* go =
      engine::Instantiate(buildingPrefab.name, position, engine::Quaternion::identity(), transform());
  auto* hall = go->GetComponent<WarZoneBuilding>();
  // The instance already exists at this point, so it is destroyed again and does not stay in the
  // scene as a hall that cannot fight.
  if (!hall) {
    engine::Debug::LogError("The hall template " + buildingPrefab.name + " has no WarZoneBuilding", this);
    engine::GameObject::Destroy(go);
    return nullptr;
  }
  // Initialize comes before registration, so the target container receives a hall that already has
  // its side, transform and offset.
  hall->Initialize(level, ownType, HallHealth(level), _finishController, _currencyManager);
  if (_warZoneTargetContainer) _warZoneTargetContainer->AssignTarget(hall);
  return hall;
}

void WarZoneBuildingSpawner::OnGeneratedNewFakeDataHandler(const FakeData& fakeData) {
  if (!_isFirstSpawn) {
    const int level = HallLevelInTable(fakeData.hallLevel);
    // Once the opponent's hall is gone this is null, and the announcement changes nothing.
    if (WarZoneBuilding* hall = EnemyTownHall()) hall->ReInitialize(level, HallHealth(level));
    return;
  }
  // Cleared before the checks below, so a first announcement that fails them is not tried again by
  // a later one.
  _isFirstSpawn = false;
  if (_staticData.hallBuildingStaticData.hallBuildingLevelContent.empty()) {
    engine::Debug::LogError("The town hall table is empty: the battle has no halls", this);
    return;
  }
  if (buildingPrefab.empty() || !engine::Prefabs::Has(buildingPrefab.name)) {
    engine::Debug::LogError("The hall template '" + buildingPrefab.name + "' is not registered", this);
    return;
  }

  _enemyTownHall = SpawnHall(enemyHallSpawnPos, HallLevelInTable(fakeData.hallLevel), TargetOwnType::Enemy);

  int userLevel = _userMapDynamicData.GetHallLevel();
  // Level 0 stands for a village without a hall. It is replaced here, so HallLevelInTable does not
  // report it a second time.
  if (userLevel == 0) {
    engine::Debug::LogError("The village has no town hall; the battle hall is level 1", this);
    userLevel = 1;
  }
  SpawnHall(myHallSpawnPos, HallLevelInTable(userLevel), TargetOwnType::User);

  // Baked once, after both spawns, so that one build takes in the obstacles of both halls.
  if (_navMeshManager) _navMeshManager->BakeNavMesh();
}

}  // namespace WarZone
