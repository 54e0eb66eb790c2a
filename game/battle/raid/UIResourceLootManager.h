// The raid loot display: the loot still held by the opponent's buildings and
// what has been taken, per building, published after every hit.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/raid/IUIResourceLootManager.h"
#include "game/core/events/WarEvents.h"

namespace engine::ui {
class Text;
}

namespace WarZone {

class UIResourceLootManager final : public engine::MonoBehaviour, public IUIResourceLootManager {
 public:
  void AssignGoldResource(const Events::LootBuildingReferences& reference, int value) override;
  void AssignElixirResource(const Events::LootBuildingReferences& reference, int value) override;
  void GoldCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) override;
  void ElixirCurrencyDecrease(const Events::LootBuildingReferences& reference, int value) override;

  // Both currencies as decimal numbers, a negative one as 0.
  void CanvasUpdate();
  void DictionaryLootCalculate(const Events::LootBuildingReferences& reference, int elixirValue, int goldValue);
  // Publishes CollectLootEvent with the totals and the per-building map itself.
  void SendLoot();

  // Null until the first building is looted.
  const std::shared_ptr<Events::BuildingLootMap>& TotalLoots() const { return _totalLoots; }

  // Set on the scene.
  engine::ui::Text* _goldText = nullptr;
  engine::ui::Text* _elixirText = nullptr;

 private:
  int _goldCurrency = 0;
  int _totalGoldLoot = 0;
  int _elixirCurrency = 0;
  int _totalElixirLoot = 0;
  std::shared_ptr<Events::BuildingLootMap> _totalLoots;
};

}  // namespace WarZone
