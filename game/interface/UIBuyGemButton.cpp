/*
 * Writes the offer's price and reward once, in Construct, and adds the reward to the gem data on
 * Buy, which does nothing without that data.
 */
#include "game/interface/UIBuyGemButton.h"

#include <charconv>

#include "engine/ui/Text.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"

namespace InGameUI {

std::string UIBuyGemButton::FormatPrice(float value) {
  // The shortest digits that read back as the same float: 4.99f is "4.99".
  char buffer[32];
  // The shortest form of a float fits well within 32 characters. to_chars writes no terminator, so
  // the string is cut at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return "$" + std::string(buffer, result.ptr);
}

void UIBuyGemButton::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  if (priceText) priceText->text = FormatPrice(price);
  if (rewardText) rewardText->text = std::to_string(reward);
}

void UIBuyGemButton::Buy() {
  if (_gemDataProvider) _gemDataProvider->AddGem(reward);
}

}  // namespace InGameUI
