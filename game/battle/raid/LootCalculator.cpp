/*
 * Works out what a raid can take from one building and pays it out as health falls. The
 * constructor scales the amounts by two percentages, keeps the result both as the remaining loot
 * and as a fixed maximum, and shows it. CalculateLoot compares the new health fraction with the
 * last one, gets each entry's share from GetLoot, subtracts it and reports it to the display.
 * Because the last fraction is kept between calls, hits must be passed in the order they happen.
 */
#include "game/battle/raid/LootCalculator.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Errors.h"
#include "game/battle/raid/ILootDataManager.h"
#include "game/battle/raid/IUIResourceLootManager.h"
#include "game/core/utilities/BuildingIdGenerator.h"

namespace WarZone {

namespace {

// Reads a missing entry as 0, so a single-resource building may pass a one-element vector.
int At(const std::vector<int>& values, size_t i) { return i < values.size() ? values[i] : 0; }

// amount * percent / 100 truncated; 64 bits so that large purses do not wrap.
void ApplyPercent(std::vector<int>& amounts, int percent) {
  // A percentage outside 0 to 100 leaves the amounts as they are.
  if (percent < 0 || percent > 100) return;
  for (int& amount : amounts) {
    // For example, 999 at 33 percent is 32967 / 100 = 329. A negative amount ends as 0.
    const int64_t share = static_cast<int64_t>(amount) * percent / 100;
    amount = share < 0 ? 0 : static_cast<int>(share);
  }
}

}  // namespace

LootCalculator::LootCalculator(std::vector<int>& initialLootAmount, ResourceType resourceType,
                               IUIResourceLootManager* uiResourceLootManager, ILootDataManager* lootDataManager,
                               Events::LootBuildingReferences buildingReferences) {
  _currentDivision = 1;
  _uiResourceLootManager = uiResourceLootManager;
  _resourceType = resourceType;
  _lootDataManager = lootDataManager;
  _buildingReferences = buildingReferences;

  int differencePercent = 0;
  // Zero unless the lookup succeeds, so a rejected building id empties the loot even when the
  // town-hall percentage is known.
  int groupPercent = 0;
  if (_lootDataManager) {
    differencePercent = _lootDataManager->CalculateDifferencePercentBetweenTownHalls();
    int category = -1;
    int type = -1;
    try {
      Core::BuildingIdGenerator::GetBuildingType(buildingReferences.BuildingID, category, type);
      groupPercent = _lootDataManager->GetPercentForBuildingTypes(category, type);
    } catch (const engine::ArgumentError&) {
      // No building group for a negative id: nothing of it is lootable.
    }
  }
  ApplyPercent(initialLootAmount, differencePercent);
  // The cuts multiply: 1000 at 50 and then 20 percent becomes 500, then 100. The caller's vector
  // is changed along with them.
  ApplyPercent(initialLootAmount, groupPercent);

  _currentLoot = initialLootAmount;
  // Stays fixed from here on, so equal health losses are worth equal shares however much has
  // already been taken.
  _maxLoot = {At(initialLootAmount, 0), At(initialLootAmount, 1)};
  AssignResource(initialLootAmount);
}

void LootCalculator::AssignResource(const std::vector<int>& lootAmount) {
  if (!_uiResourceLootManager) return;
  switch (_resourceType) {
    case ResourceType::Hybrid:
      _uiResourceLootManager->AssignGoldResource(_buildingReferences, At(lootAmount, 0));
      _uiResourceLootManager->AssignElixirResource(_buildingReferences, At(lootAmount, 1));
      break;
    case ResourceType::Gold:
      _uiResourceLootManager->AssignGoldResource(_buildingReferences, At(lootAmount, 0));
      break;
    case ResourceType::Elixir:
      // A single resource sits at index 0, elixir included; index 1 is elixir only for Hybrid.
      _uiResourceLootManager->AssignElixirResource(_buildingReferences, At(lootAmount, 0));
      break;
  }
}

void LootCalculator::CalculateLoot(float division) {
  std::vector<int> loot(_currentLoot.size(), 0);
  for (size_t i = 0; i < _currentLoot.size(); ++i) {
    // An emptied entry stays 0 in the report, which is still sent.
    if (_currentLoot[i] < 1) continue;
    // Entries past the two maxima have nothing lootable.
    loot[i] = GetLoot(_currentLoot[i], i < _maxLoot.size() ? _maxLoot[i] : 0, division);
    _currentLoot[i] -= loot[i];
  }
  SendLoot(loot);
  // Updated after the loop, since each entry is measured against the previous fraction. It also
  // follows a rise: after going from 0.5 to 0.75, the next loss counts from 0.75.
  _currentDivision = division;
}

int LootCalculator::GetLoot(int currentLoot, int maxLoot, float division) const {
  // With a maximum of 10 and health falling by quarters, each hit is worth 2.5, rounded up to 3.
  // Three hits take 9, and the fourth is capped at the 1 that is left.
  const float share = std::ceil((_currentDivision - division) * static_cast<float>(maxLoot));
  // Also keeps a NaN fraction or a share beyond int out of the conversion.
  if (!(share > 0)) return 0;
  // The cap stops the rounding from taking more than remains, and a share below it fits in an int.
  if (share >= static_cast<float>(currentLoot)) return currentLoot;
  return static_cast<int>(share);
}

void LootCalculator::SendLoot(const std::vector<int>& loot) {
  // Without a display the loot is still counted down; only the report is skipped.
  if (!_uiResourceLootManager) return;
  switch (_resourceType) {
    case ResourceType::Hybrid:
      _uiResourceLootManager->GoldCurrencyDecrease(_buildingReferences, At(loot, 0));
      _uiResourceLootManager->ElixirCurrencyDecrease(_buildingReferences, At(loot, 1));
      break;
    case ResourceType::Gold:
      _uiResourceLootManager->GoldCurrencyDecrease(_buildingReferences, At(loot, 0));
      break;
    case ResourceType::Elixir:
      _uiResourceLootManager->ElixirCurrencyDecrease(_buildingReferences, At(loot, 0));
      break;
  }
}

}  // namespace WarZone
