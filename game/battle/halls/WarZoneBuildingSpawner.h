// Makes the battle's two town halls when the opponent is announced: the
// opponent's at its level and the player's at the village's hall level, both
// children of the spawner, with hit points from the town hall's level table,
// both registered as targets; then has the navigation mesh rebuilt round
// them. Later announcements give the opponent's hall the new level.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/opponent/FakeData.h"
#include "game/battle/targets/TargetOwnType.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"
#include "game/data/static/BuildingStaticData.h"

namespace Global::Data {
class GameDataContainer;
}

namespace WarZone {

class FakeDataGenerator;
class NavMeshManager;
class UIWarZoneCurrencyManager;
class WarZoneBuilding;
class WarZoneFinishController;
class WarZoneTargetContainer;

class WarZoneBuildingSpawner final : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* container, NavMeshManager* navMeshManager,
                 WarZoneTargetContainer* warZoneTargetContainer, FakeDataGenerator* fakeDataGenerator,
                 WarZoneFinishController* finishController, UIWarZoneCurrencyManager* currencyManager);
  void OnGeneratedNewFakeDataHandler(const FakeData& fakeData);

  // A level outside the hall table taken as the nearest level in it, with a
  // console error (no lookup reads outside the table).
  int HallLevelInTable(int level) const;
  // The hit points of a hall of a level in the table (position level - 1).
  int HallHealth(int level) const;

  // Set in the scene.
  engine::PrefabRef buildingPrefab;
  engine::Vector3 enemyHallSpawnPos{0, 0, 0};
  engine::Vector3 myHallSpawnPos{0, 0, 0};

  // The opponent's hall while it stands.
  WarZoneBuilding* EnemyTownHall() const { return _enemyTownHall.usable() ? _enemyTownHall.get() : nullptr; }

 protected:
  void OnDisable() override;

 private:
  WarZoneBuilding* SpawnHall(engine::Vector3 position, int level, TargetOwnType ownType);

  NavMeshManager* _navMeshManager = nullptr;
  Global::Data::BuildingMapDynamicData _userMapDynamicData;
  Global::Data::BuildingStaticData _staticData;
  WarZoneTargetContainer* _warZoneTargetContainer = nullptr;
  WarZoneFinishController* _finishController = nullptr;
  UIWarZoneCurrencyManager* _currencyManager = nullptr;
  FakeDataGenerator* _fakeDataGenerator = nullptr;
  engine::WeakRef<WarZoneBuilding> _enemyTownHall;
  bool _isFirstSpawn = true;
  engine::Subscription _onGeneratedNewFakeData;
};

}  // namespace WarZone
