// A treasure gem offer: shows "$" and its price, and adds its gems on a
// click. No payment is taken here (the paid packs are the store's).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace Global::Data {
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data

namespace InGameUI {

class UIBuyGemButton : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  void Buy();

  // "$" and the price in the invariant form: 4.99 gives "$4.99".
  static std::string FormatPrice(float price);

  // Authored.
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* rewardText = nullptr;
  float price = 0;
  int reward = 0;

 private:
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
};

}  // namespace InGameUI
