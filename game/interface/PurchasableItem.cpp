/*
 * Sells one store product and turns its reported transactions into gems or gold. InitializeProduct
 * binds the button to BuyItem or to a refusal message; the purchase itself comes back later
 * through OnTransactionStateChange, which hands paid transactions to GainCurrency. The payout
 * leaves the transaction id in the gem or currency record, and TryConfirm tells the store only
 * after the records holding that id are saved, retried on each save event. The set of unconfirmed
 * ids links the payout to those later saves.
 */
#include "game/interface/PurchasableItem.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/billing/BillingService.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InGameUI {

using engine::billing::BillingService;
using engine::billing::Transaction;
using engine::billing::TransactionState;
using Global::Data::CurrencyType;

namespace {
// Without a notification sender the text is dropped silently.
void Message(const std::string& text) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(text);
}

// A payout quantity as whole units: truncated, and kept within an int.
int WholeUnits(double quantity) {
  // Written as a negated comparison so that NaN, which fails every comparison, also gives 0 along
  // with zero and negative quantities.
  if (!(quantity > 0)) return 0;
  // Checked before the cast, because converting a double outside int's range is undefined
  // behaviour. 2.9 becomes 2, and 3e9 becomes the largest int.
  if (quantity >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(quantity);
}

bool PaysGold(const engine::billing::Product& product) {
  for (const auto& payout : product.payouts)
    if (payout.variant == "GD") return true;
  return false;
}
}  // namespace

// Prints three decimals and then trims: 4.99 goes from "4.990" to "4.99", and 5 goes from "5.000"
// through "5." to "5".
std::string PurchasableItem::FormatPrice(double value, const std::string& currencyCode) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  // "0.###": no trailing zeros, no lone point.
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0", so the sign is
  // taken off here.
  if (text == "-0") text = "0";
  return text + " " + currencyCode;
}

// Belongs before OnEnable, which subscribes to the save events of only those providers it already
// finds set.
void PurchasableItem::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                InVillage::VillageCurrencyManager* villageCurrencyManager) {
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  _currencyDataProvider = gameDataContainer ? gameDataContainer->currencyDataProvider : nullptr;
  _villageCurrencyManager = villageCurrencyManager;
}

void PurchasableItem::OnEnable() {
  _transactionSubscription = BillingService::Current().OnTransactionStateChange().Add(
      [this](const engine::billing::TransactionStateResult& result) { OnTransactionStateChange(result); });
  if (_gemDataProvider) _gemSaved = _gemDataProvider->OnTransactionsSaved().Add([this] { OnRecordSaved(); });
  if (_currencyDataProvider)
    _currencySaved = _currencyDataProvider->OnTransactionsSaved().Add([this] { OnRecordSaved(); });
}

void PurchasableItem::OnDisable() {
  _transactionSubscription.Reset();
  _gemSaved.Reset();
  _currencySaved.Reset();
  // The store reports them again at its next start; the records keep their ids.
  _unconfirmed.clear();
}

void PurchasableItem::InitializeProduct() {
  BillingService& store = BillingService::Current();
  _product = store.GetProductById(productID);
  // The button stays clickable even for a product that can't be bought, since the click is what
  // brings up the refusal message.
  SetInteractability(true);
  UpdatePriceText();
  if (_product && store.CanMakePayments() && !store.IsProductPurchased(*_product))
    AssignButtonEvent([this] { BuyItem(); });
  else
    AssignButtonEvent([this] { ShowPopUp(); });
}

void PurchasableItem::SetInteractability(bool isAvailable) {
  if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.5f;
  if (purchaseButton) purchaseButton->interactable = isAvailable;
}

void PurchasableItem::UpdatePriceText() {
  if (!_product) {
    if (priceText) priceText->text = " ";
    return;
  }
  if (priceText) priceText->text = FormatPrice(_product->price.value, _product->price.currencyCode);
  engine::Debug::Log(_product->id + ": " + _product->price.text);
}

void PurchasableItem::AssignButtonEvent(std::function<void()> action) {
  // Releasing the previous handler first means that repeated initialization leaves one action on
  // the button; otherwise a single click could start several purchases.
  _click.Reset();
  if (purchaseButton && action) _click = purchaseButton->onClick.Add(std::move(action));
}

void PurchasableItem::ShowPopUp() { Message("Item not available."); }

void PurchasableItem::BuyItem() {
  BillingService& store = BillingService::Current();
  // Ownership is asked again at the click, as it may have changed since the button was bound.
  if (!_product || store.IsProductPurchased(*_product)) return;
  // Gold bought into full storages would be lost whole.
  if (PaysGold(*_product) && _villageCurrencyManager && _villageCurrencyManager->IsStoragesFull(CurrencyType::Gold)) {
    Message("Capacity full!");
    return;
  }
  store.BuyProduct(*_product);
}

void PurchasableItem::OnTransactionStateChange(const engine::billing::TransactionStateResult& result) {
  for (const Transaction& transaction : result.transactions) {
    // The store's event carries transactions for other products too; each item handles only its
    // own id.
    if (transaction.productId != productID) continue;
    // A failure ends nothing: a later transaction of the same result still pays.
    if (transaction.state == TransactionState::Failed) {
      char line[512];
      std::snprintf(line, sizeof line, "Buy product with id:%s failed with error. Error: %s", productID.c_str(),
                    transaction.error.c_str());
      engine::Debug::Log(line);
      continue;
    }
    if (transaction.state == TransactionState::Purchased) GainCurrency(transaction);
  }
}

void PurchasableItem::GainCurrency(const Transaction& transaction) {
  const std::string& id = transaction.id;
  const bool gemsHold = _gemDataProvider && _gemDataProvider->HoldsTransaction(id);
  const bool currencyHolds = _currencyDataProvider && _currencyDataProvider->HoldsTransaction(id);
  // One record holding the id is enough to block a second payout. The id then joins the waiting
  // set, because its save may still be outstanding.
  if (gemsHold || currencyHolds) {
    // Paid already (here, by another item, or before a stop): only the delivery is left.
    _unconfirmed.insert(id);
    TryConfirm(id);
    return;
  }
  // Leaves without confirming, so the transaction isn't reported to the store as delivered when
  // its payouts are unknown.
  if (!transaction.product) {
    engine::Debug::LogWarning("The store has no product " + transaction.productId + " to pay out");
    return;
  }
  for (const auto& payout : transaction.product->payouts) {
    if (payout.variant == "GM") {
      if (_gemDataProvider) _gemDataProvider->AddGem(WholeUnits(payout.quantity), id);
    } else if (payout.variant == "GD") {
      if (!_currencyDataProvider || !_villageCurrencyManager) continue;
      const int amount = WholeUnits(payout.quantity);
      // The id goes in first: the collect's change is written with it.
      _currencyDataProvider->AddTransaction(id);
      int left = 0;
      // A failed collect counts the whole amount as left over. On success, left is what didn't
      // fit: with 1000 bought and room for 700, the message names 300.
      if (!_villageCurrencyManager->TryCollect(CurrencyType::Gold, amount, left)) left = amount;
      if (left > 0) {
        using Notification::ConstNotificationMessages;
        Message(ConstNotificationMessages::COULD_NOT_BE_COLLECTED_P1 + " " + std::to_string(left) + " Gold " +
                ConstNotificationMessages::COULD_NOT_BE_COLLECTED_P2);
      }
    } else if (payout.variant == "XX") {
      engine::Debug::LogWarning("Not found reward type");
    }
  }
  // Recorded before the attempt, so that if a save is still pending, OnRecordSaved finds the id
  // and tries again.
  _unconfirmed.insert(id);
  TryConfirm(id);
}

// A record blocks the confirmation only if it holds the id and hasn't saved it. A gems-only
// purchase therefore waits for the gem record alone, whatever the currency record is doing.
void PurchasableItem::TryConfirm(const std::string& transactionId) {
  const bool gemsWaiting = _gemDataProvider && _gemDataProvider->HoldsTransaction(transactionId) &&
                           !_gemDataProvider->IsTransactionSaved(transactionId);
  const bool currencyWaiting = _currencyDataProvider && _currencyDataProvider->HoldsTransaction(transactionId) &&
                               !_currencyDataProvider->IsTransactionSaved(transactionId);
  if (gemsWaiting || currencyWaiting) return;
  _unconfirmed.erase(transactionId);
  BillingService::Current().ConfirmPendingPurchase(transactionId);
  // The ids go only after the store has been told. As long as a record holds one, GainCurrency
  // treats a repeated report as already paid, so removing it earlier would open the way to a
  // second payout.
  if (_gemDataProvider) _gemDataProvider->RemoveTransaction(transactionId);
  if (_currencyDataProvider) _currencyDataProvider->RemoveTransaction(transactionId);
}

void PurchasableItem::OnRecordSaved() {
  // Iterates over a copy because TryConfirm erases from _unconfirmed, which would invalidate the
  // loop's iterator.
  const std::set<std::string> waiting = _unconfirmed;
  for (const std::string& id : waiting) TryConfirm(id);
}

}  // namespace InGameUI
