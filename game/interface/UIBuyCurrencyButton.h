// A treasure offer that fills a share of the gold or elixir storages for gems.
// The room is checked before anything is spent: with full storages it shows
// "Capacity full!" and keeps the gems.
#pragma once

#include "engine/core/Component.h"
#include "game/common/CurrencyType.h"

namespace engine::ui {
class Text;
}

namespace Global::Data {
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data

namespace InVillage {
class VillageCurrencyManager;
}

namespace InGameUI {

class UIBuyCurrencyButton : public engine::MonoBehaviour {
 public:
  // Also writes the price (gems) to priceText.
  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::VillageCurrencyManager* villageCurrencyManager);
  void Buy();

  // Authored.
  engine::ui::Text* priceText = nullptr;
  Global::Data::CurrencyType currencyType = Global::Data::CurrencyType::Gold;
  int price = 0;
  // The share of the storage capacity, 0..1.
  float rewardPercentage = 0;

 private:
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
};

}  // namespace InGameUI
