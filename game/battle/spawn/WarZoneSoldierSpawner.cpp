/*
 * Answers the player's and the opponent's requests along one path: refuse after Victory, find the
 * prefab, check the level, then spawn and register the soldier. The player's level is looked up in
 * the dynamic data and one soldier appears per click; the opponent's request carries its own level
 * and count. The checks come before any object is created, so a bad request leaves nothing on the
 * map. Failures are logged and the request is dropped.
 */
#include "game/battle/spawn/WarZoneSoldierSpawner.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/static/SoldierStaticDataWriter.h"

namespace WarZone {

void WarZoneSoldierSpawner::Construct(WarZoneSoldierInputActionManager* actionManager,
                                      WarZoneTargetContainer* warZoneTargetContainer,
                                      Global::Data::GameDataContainer* gameDataContainer,
                                      WarZoneFinishController* finishController) {
  _soldierInputActionManager = actionManager;
  _warZoneTargetContainer = warZoneTargetContainer;
  _gameDataContainer = gameDataContainer;
  _warZoneFinishController = finishController;
  // Without an action manager there is nothing to subscribe to, and the spawner stays silent.
  if (!_soldierInputActionManager) return;
  _clickHandler = _soldierInputActionManager->OnClickSoldierButton().Add(
      [this](BarracksSoldier type) { OnClickSoldierButtonHandler(type); });
  _enemyHandler = _soldierInputActionManager->OnSpawnEnemySoldier().Add(
      [this](const FakeDataSoldier& soldier) { OnSpawnEnemySoldierHandler(soldier); });
}

// Only Construct subscribes, so after this no request is heard until Construct runs again.
void WarZoneSoldierSpawner::OnDisable() {
  _clickHandler.Reset();
  _enemyHandler.Reset();
}

// Without a finish controller no request is refused.
bool WarZoneSoldierSpawner::Refused() const {
  return _warZoneFinishController && _warZoneFinishController->GameState() == WarGameState::Victory;
}

// The first entry of a kind wins if there are duplicates. The result points into soldierPrefabs,
// so it must not be kept across a change to that list.
const SoldierPrefabEntry* WarZoneSoldierSpawner::FindPrefab(BarracksSoldier type) const {
  for (const SoldierPrefabEntry& entry : soldierPrefabs)
    if (entry.type == type) return &entry;
  engine::Debug::LogError("Soldier prefab not found!", this);
  return nullptr;
}

// OnSpawn checks the level as well, but only once the object exists; asking here first avoids
// creating a soldier just to destroy it.
bool WarZoneSoldierSpawner::CanStart(BarracksSoldier type, int level) const {
  const std::string kind = engine::EnumName(type);
  const std::string levelText = std::to_string(level);
  const Global::Data::SoldierStaticDataWriter* balance =
      _gameDataContainer ? _gameDataContainer->soliderStaticDataProvider : nullptr;
  if (!balance) {
    engine::Debug::LogError("No " + kind + " of level " + levelText + " deployed: no soldier balance tables", this);
    return false;
  }
  const Global::Data::SoldierData& record = balance->GetSoldierData(type);
  const int levels = static_cast<int>(record.soldierLevelData.size());
  // GetSoldierData returns a reference and cannot answer with null, so a record of another kind,
  // or one without levels, is taken as no record.
  if (record.barackSoldierType != type || levels == 0) {
    engine::Debug::LogError("No " + kind + " of level " + levelText + " deployed: the kind has no balance record",
                            this);
    return false;
  }
  // This also catches the level 0 that the click handler passes when there is no dynamic data
  // provider.
  if (level < 1 || level > levels) {
    engine::Debug::LogError("No " + kind + " of level " + levelText + " deployed: its balance record has levels 1 to " +
                                std::to_string(levels),
                            this);
    return false;
  }
  return true;
}

void WarZoneSoldierSpawner::OnClickSoldierButtonHandler(BarracksSoldier soldierType) {
  if (Refused()) return;
  const SoldierPrefabEntry* prefab = FindPrefab(soldierType);
  if (!prefab) return;
  int level = 0;
  // An exception from the level lookup ends this request with a log entry instead of travelling
  // back through the button's event.
  try {
    level = _gameDataContainer && _gameDataContainer->soldierDynamicDataProvider
                ? _gameDataContainer->soldierDynamicDataProvider->GetSoldierLevel(soldierType)
                : 0;
  } catch (const std::exception& e) {
    engine::Debug::LogError("No " + engine::EnumName(soldierType) + " deployed: " + e.what(), this);
    return;
  }
  if (!CanStart(soldierType, level)) return;
  Spawn(*prefab, TargetOwnType::User, userSpawnPoint, level);
}

void WarZoneSoldierSpawner::OnSpawnEnemySoldierHandler(const FakeDataSoldier& fakeDataSoldier) {
  if (Refused()) return;
  const SoldierPrefabEntry* prefab = FindPrefab(fakeDataSoldier.type);
  if (!prefab || !CanStart(fakeDataSoldier.type, fakeDataSoldier.level)) return;
  // One check covers the whole group, since kind and level are shared. A count of 3 spawns three
  // soldiers, each at its own random position; 0 or less spawns none.
  for (int i = 0; i < fakeDataSoldier.spawnCount; ++i)
    Spawn(*prefab, TargetOwnType::Enemy, enemySpawnPoint, fakeDataSoldier.level);
}

WarZoneSoldier* WarZoneSoldierSpawner::Spawn(const SoldierPrefabEntry& prefab, TargetOwnType side,
                                             const WarZoneSoldierSpawnPoint& point, int level) {
  const engine::Vector3 position = point.GetRandomPosition();
  engine::GameObject* go = nullptr;
  // A failed instantiation costs only this soldier: it returns null, and the loop over an
  // opponent's group goes on.
  try {
    go = engine::Instantiate(prefab.prefab, position, engine::Quaternion::identity());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Soldier prefab not found! ") + e.what(), this);
    return nullptr;
  }
  WarZoneSoldier* soldier = go ? go->GetComponent<WarZoneSoldier>() : nullptr;
  if (!soldier) {
    engine::Debug::LogError("Soldier prefab not found! '" + prefab.prefab + "' has no soldier", this);
    // The prefab was created but cannot fight, so it is removed rather than left standing on the
    // map.
    if (go) engine::GameObject::Destroy(go);
    return nullptr;
  }
  // Both pointers are used unchecked because CanStart has already found them set; call Spawn only
  // after it has returned true.
  const Global::Data::SoldierData& record = _gameDataContainer->soliderStaticDataProvider->GetSoldierData(prefab.type);
  if (!soldier->OnSpawn(side, _warZoneTargetContainer, record, level, _warZoneFinishController)) {
    engine::GameObject::Destroy(go);
    return nullptr;
  }
  // Registered last, when the soldier has its side and shared data, so a refused one never enters
  // the target list.
  if (_warZoneTargetContainer) _warZoneTargetContainer->AssignTarget(soldier);
  return soldier;
}

}  // namespace WarZone
