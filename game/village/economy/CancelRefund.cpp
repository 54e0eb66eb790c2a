/*
 * Pays back half the price of a cancelled job through the currency manager and notifies the player
 * of the outcome. The list overload passes its first entry to the single-price one, which works
 * out what the storage left over and picks the message from that.
 */
#include "game/village/economy/CancelRefund.h"

#include <algorithm>

#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InVillage::CancelRefund {

using Global::Data::CurrencyType;
using Notification::ConstNotificationMessages;

namespace {
void Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}
}  // namespace

std::string CouldNotBeCollectedMessage(int left, CurrencyType currencyType) {
  const char* word = currencyType == CurrencyType::Gold ? "GOLD" : currencyType == CurrencyType::Elixir ? "FOOD" : "";
  return ConstNotificationMessages::COULD_NOT_BE_COLLECTED_P1 + " " + std::to_string(left) + " " + word + " " +
         ConstNotificationMessages::COULD_NOT_BE_COLLECTED_P2;
}

int ReturnHalf(VillageCurrencyManager* currencyManager, const Global::Data::BuildingCommonCostStaticData& price) {
  const int half = std::max(0, price.cost / 2);
  // Starts as if nothing went in, so a missing manager or a refused TryCollect reports the whole
  // half as left. For a cost of 101, half is 50; if 20 remain, 30 is returned.
  int left = half;
  int remaining = 0;
  // A price of 1 or less has no half to give, and still gets the success message.
  if (half == 0)
    left = 0;
  else if (currencyManager && currencyManager->TryCollect(price.currencyType, half, remaining))
    left = remaining;  // a full storage answers false with nothing remaining: all of it is left
  Notify(left == 0 ? ConstNotificationMessages::HALF_OF_THE_AMOUNT_WAS_RETURNED
                   : CouldNotBeCollectedMessage(left, price.currencyType));
  return half - left;
}

int ReturnHalf(VillageCurrencyManager* currencyManager,
               const std::vector<Global::Data::BuildingCommonCostStaticData>& prices) {
  return prices.empty() ? 0 : ReturnHalf(currencyManager, prices.front());
}

}  // namespace InVillage::CancelRefund
