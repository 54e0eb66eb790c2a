// The registry of the village's army camps and its barracks. Camps house
// trained soldiers by housing space (a camp knows only how much of its room is
// taken), the first camp with room first. Housing lives with the scene and is
// never saved. A destroyed camp or barracks leaves the registry.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace InVillage::Buildings {
class VillageArmyCamp;
class VillageBarracks;
}  // namespace InVillage::Buildings

namespace InVillage {

class UIArmyActionManager;

class VillageArmyCampProvider {
 public:
  using VillageArmyCamp = Buildings::VillageArmyCamp;
  using VillageBarracks = Buildings::VillageBarracks;

  VillageArmyCampProvider() = default;
  ~VillageArmyCampProvider() = default;
  VillageArmyCampProvider(const VillageArmyCampProvider&) = delete;
  VillageArmyCampProvider& operator=(const VillageArmyCampProvider&) = delete;

  void Construct(UIArmyActionManager* armyActionManager);

  // Both raise the hub's OnUpdateArmyCampCapacity.
  void AssignCamp(VillageArmyCamp* villageArmyCamp);
  void AssignBarrack(VillageBarracks* villageBarracks);
  // A destroyed camp or barracks goes; the totals change, so the hub is told.
  void RemoveCamp(VillageArmyCamp* villageArmyCamp);
  void RemoveBarrack(VillageBarracks* villageBarracks);

  // Housing space taken over all camps.
  int GetAllSoldierCapacity() const;
  int GetEmptyCapacity() const;
  int GetTotalCapacity() const;
  // Houses one soldier of that space in the first camp with room.
  bool GetSuitableCamp(int totalSoldierCapacityAmount, VillageArmyCamp*& camp);
  // Frees one soldier's space from the fullest camp (the first among equals),
  // what it lacks from the next fullest; no camp goes below 0.
  void RemoveSoldierInCamp(int soldierCapacityAmount);
  // The registered barracks' world position; the origin without one.
  engine::Vector3 GetBarackPosition() const;
  bool HaveEnoughCapacity(int capacity) const;

  // The live camps, in registration order.
  std::vector<VillageArmyCamp*> Camps() const;
  VillageBarracks* Barracks() const { return _barracks.get(); }

 private:
  struct CampEntry {
    engine::WeakRef<VillageArmyCamp> camp;
    engine::Subscription transportHandler;
  };
  void OnChangeTransportArmyCampHandler(engine::Vector3 oldStaticPos, engine::Vector3 newStaticPos);
  void RaiseCapacityChanged();

  // Held weakly, with the handler to remove should the provider go first.
  std::vector<CampEntry> _camps;
  engine::WeakRef<VillageBarracks> _barracks;
  UIArmyActionManager* _armyActionManager = nullptr;
};

}  // namespace InVillage
