// Brings soldiers onto the battle map: one at the player's spawn point for
// every deploy press, spawnCount at the opponent's for every opponent charge.
// Each is created from its kind's template, started and then registered as a
// target. At Victory every request is refused; at Defeat spawning goes on.
//
// A request is refused with a console error, creating nothing, when the kind
// has no template ("Soldier prefab not found!"), no balance record or level
// record, or a level outside its balance record's entries.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"
#include "game/battle/spawn/WarZoneSoldierSpawnPoint.h"
#include "game/battle/targets/TargetOwnType.h"
#include "game/common/BarracksSoldier.h"

namespace Global::Data {
class GameDataContainer;
}

namespace WarZone {

class WarZoneFinishController;
class WarZoneSoldier;
class WarZoneSoldierInputActionManager;
class WarZoneTargetContainer;

// One soldier template: the kind it is for and its registered name.
struct SoldierPrefabEntry {
  BarracksSoldier type = BarracksSoldier::Barbarian;
  std::string prefab;
};

class WarZoneSoldierSpawner final : public engine::MonoBehaviour {
 public:
  void Construct(WarZoneSoldierInputActionManager* actionManager, WarZoneTargetContainer* warZoneTargetContainer,
                 Global::Data::GameDataContainer* gameDataContainer, WarZoneFinishController* finishController);

  void OnClickSoldierButtonHandler(BarracksSoldier soldierType);
  void OnSpawnEnemySoldierHandler(const FakeDataSoldier& fakeDataSoldier);

  WarZoneSoldierSpawnPoint userSpawnPoint;
  WarZoneSoldierSpawnPoint enemySpawnPoint;
  // Searched by kind; the first entry of a kind counts.
  std::vector<SoldierPrefabEntry> soldierPrefabs;

 protected:
  void OnDisable() override;

 private:
  bool Refused() const;
  const SoldierPrefabEntry* FindPrefab(BarracksSoldier type) const;
  // Creates, starts and registers one soldier; null when it could not start.
  WarZoneSoldier* Spawn(const SoldierPrefabEntry& prefab, TargetOwnType side, const WarZoneSoldierSpawnPoint& point,
                        int level);
  // Whether the kind has a balance record with an entry for the level; logs
  // the refusal when not.
  bool CanStart(BarracksSoldier type, int level) const;

  WarZoneSoldierInputActionManager* _soldierInputActionManager = nullptr;
  WarZoneTargetContainer* _warZoneTargetContainer = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  WarZoneFinishController* _warZoneFinishController = nullptr;
  engine::Subscription _clickHandler;
  engine::Subscription _enemyHandler;
};

}  // namespace WarZone
