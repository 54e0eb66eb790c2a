/*
 * Trades gems for a storage fill in a fixed order: room check, payment, fill. Construct supplies
 * both the gem data and the currency manager, and Buy does nothing while either is missing.
 */
#include "game/interface/UIBuyCurrencyButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InGameUI {

namespace {
// Without a sender the message is dropped, and the purchase is refused all the same.
void Message(const std::string& text) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(text);
}
}  // namespace

void UIBuyCurrencyButton::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                    InVillage::VillageCurrencyManager* villageCurrencyManager) {
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _villageCurrencyManager = villageCurrencyManager;
  if (priceText) priceText->text = std::to_string(price);
}

void UIBuyCurrencyButton::Buy() {
  if (!_gemDataProvider || !_villageCurrencyManager) return;
  // Gems spent on full storages would buy nothing.
  if (_villageCurrencyManager->IsStoragesFull(currencyType)) {
    Message("Capacity full!");
    return;
  }
  // The check and the payment are one call, so a refusal leaves before the fill and storages are
  // not filled unpaid.
  if (!_gemDataProvider->TrySpendGem(price)) {
    Message("You have not enough gem");
    return;
  }
  _villageCurrencyManager->FillStorages(currencyType, rewardPercentage);
}

}  // namespace InGameUI
