// One lootable building's loot. At creation the building's amounts are cut
// to the raid's share (town-hall difference, then building group) and shown;
// each hit then takes the share of that maximum matching the health lost
// since the last hit, rounded up, never more than is left.
#pragma once

#include <array>
#include <vector>

#include "game/battle/raid/ILootCalculator.h"
#include "game/battle/raid/ResourceType.h"
#include "game/common/LootBuildingReferences.h"

namespace WarZone {

class IUIResourceLootManager;
class ILootDataManager;

class LootCalculatorBase : public ILootCalculator {
 public:
  virtual void AssignResource(const std::vector<int>& lootAmount) = 0;
  void CalculateLoot(float division) override = 0;

  const std::vector<int>& CurrentLoot() const { return _currentLoot; }
  const std::array<int, 2>& MaxLoot() const { return _maxLoot; }

 protected:
  // [gold or the single resource, elixir]
  std::vector<int> _currentLoot;
  std::array<int, 2> _maxLoot{};
  IUIResourceLootManager* _uiResourceLootManager = nullptr;
  ResourceType _resourceType = ResourceType::Gold;
  ILootDataManager* _lootDataManager = nullptr;
  float _currentDivision = 1;
  Events::LootBuildingReferences _buildingReferences;
};

class LootCalculator final : public LootCalculatorBase {
 public:
  // initialLootAmount is cut to the lootable share in place. A display or
  // data manager that is null is skipped (no percentages: nothing to loot).
  LootCalculator(std::vector<int>& initialLootAmount, ResourceType resourceType,
                 IUIResourceLootManager* uiResourceLootManager, ILootDataManager* lootDataManager,
                 Events::LootBuildingReferences buildingReferences);

  void AssignResource(const std::vector<int>& lootAmount) override;
  void CalculateLoot(float division) override;
  int GetLoot(int currentLoot, int maxLoot, float division) const;
  void SendLoot(const std::vector<int>& loot);
};

}  // namespace WarZone
