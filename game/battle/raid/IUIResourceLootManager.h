// The raid loot display: what each building holds at the start and what
// every hit takes from it.
#pragma once

#include "game/common/LootBuildingReferences.h"

namespace WarZone {

class IUIResourceLootManager {
 public:
  virtual ~IUIResourceLootManager() = default;
  virtual void AssignGoldResource(const Events::LootBuildingReferences& reference, int value) = 0;
  virtual void AssignElixirResource(const Events::LootBuildingReferences& reference, int value) = 0;
  virtual void GoldCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) = 0;
  virtual void ElixirCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) = 0;
};

}  // namespace WarZone
