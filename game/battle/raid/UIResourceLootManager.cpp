/*
 * Keeps the raid's loot counts and reports each theft. Assign calls build up what the buildings
 * hold; decrease calls move an amount from there to the taken totals, refresh the texts, add it to
 * the building's entry and publish the result. The totals and the per-building map are updated
 * before publishing, so subscribers see the current hit included.
 */
#include "game/battle/raid/UIResourceLootManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/logging/LogSystem.h"

namespace WarZone {

namespace {

// Sums of many buildings stay within int instead of wrapping.
int Add(int total, int64_t value) {
  // The sum is formed in 64 bits and clamped afterwards: 2147483647 plus 10 stays 2147483647.
  const int64_t sum = static_cast<int64_t>(total) + value;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Show(engine::ui::Text* text, int value) {
  if (text) text->text = std::to_string(std::max(value, 0));
}

}  // namespace

void UIResourceLootManager::AssignGoldResource(const Events::LootBuildingReferences&, int value) {
  _goldCurrency = Add(_goldCurrency, value);
  CanvasUpdate();
}

void UIResourceLootManager::AssignElixirResource(const Events::LootBuildingReferences&, int value) {
  _elixirCurrency = Add(_elixirCurrency, value);
  CanvasUpdate();
}

void UIResourceLootManager::GoldCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) {
  // Widened before the sign changes, because negating the lowest int would overflow. The held
  // amount may fall below zero; only the display hides that.
  _goldCurrency = Add(_goldCurrency, -static_cast<int64_t>(value));
  _totalGoldLoot = Add(_totalGoldLoot, value);
  CanvasUpdate();
  // The elixir amount comes first in this call, while the map's pair holds gold first.
  DictionaryLootCalculate(reference, 0, value);
  SendLoot();
}

void UIResourceLootManager::ElixirCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) {
  _elixirCurrency = Add(_elixirCurrency, -static_cast<int64_t>(value));
  _totalElixirLoot = Add(_totalElixirLoot, value);
  CanvasUpdate();
  DictionaryLootCalculate(reference, value, 0);
  SendLoot();
}

void UIResourceLootManager::CanvasUpdate() {
  Show(_goldText, _goldCurrency);
  Show(_elixirText, _elixirCurrency);
}

void UIResourceLootManager::DictionaryLootCalculate(const Events::LootBuildingReferences& reference, int elixirValue,
                                                    int goldValue) {
  if (!_totalLoots) {
    Core::LogSystem::LogError("Building", "TotalLoots dictionary created", this);
    _totalLoots = std::make_shared<Events::BuildingLootMap>();
  }
  // A new building gets its pair here and is done; a known one is left untouched by try_emplace
  // and added to below. Gold 50 and then elixir 30 from one building give (50, 0) and then (50,
  // 30).
  auto [it, added] = _totalLoots->try_emplace(reference, goldValue, elixirValue);
  if (added) return;
  it->second.first = Add(it->second.first, goldValue);
  it->second.second = Add(it->second.second, elixirValue);
}

void UIResourceLootManager::SendLoot() {
  Events::EventBusProvider::Instance().Publish(Events::CollectLootEvent(_totalGoldLoot, _totalElixirLoot, _totalLoots));
}

}  // namespace WarZone
