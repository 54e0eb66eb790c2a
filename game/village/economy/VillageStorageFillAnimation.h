// Draws a storage's tank by how full its stored amount is: the fill table's
// sprite for the building's level, redrawn whenever the amount is set and
// when the building's level rises.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class SpriteRenderer;
}
namespace Global::Data {
class ElixirStorageTankVisualData;
}

namespace InVillage::Buildings {

class VillageStorageBase;

class VillageStorageFillAnimation : public VillageBuildingPart {
 public:
  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  // Authored on the template.
  VillageStorageBase* storageBase = nullptr;
  engine::SpriteRenderer* storageTankSpriteRenderer = nullptr;
  const Global::Data::ElixirStorageTankVisualData* elixirStorageTankVisualData = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnOnUpdateStorageAmount();
  void SubscribeUpgradeEnd();

  bool _isFirstBuild = false;
  engine::Subscription _storageHandler;
  engine::Subscription _upgradeEndHandler;
};

}  // namespace InVillage::Buildings
