// The village villagers: when it starts, the manager puts `villagerCount`
// villagers at `startPosition` as its children and starts each. They walk to
// the buildings of the saved village map, never to an obstacle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
}

namespace InVillage::VillagerSystem {

class VillagerManager : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);

  // A record of the saved map drawn at random among all, drawn again while it
  // is an obstacle; nullptr when no record is anything but an obstacle (or the
  // map is empty), where drawing again would never end.
  Global::Data::BuildingContentPtr GetRandomBuildingIndex() const;

  // Authored: the villager template (the built-in one when no prefab has this name).
  engine::PrefabRef villagerController{"Village/Villager"};
  int villagerCount = 0;
  engine::Vector3 startPosition{33, 0, 31};

 protected:
  void Start() override;

 private:
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _dynamicDataProvider;
};

}  // namespace InVillage::VillagerSystem
