// One store pack of the offers page, bound to a store product by its id: it
// shows the store's price, buys on a click and pays the product's payouts
// ("GM" gems, "GD" gold, "XX" nothing) when the store reports the purchase.
//
// Each transaction pays exactly once, even across a stop between payment and
// payout: the payout writes the transaction id into the record it pays (gems
// or currency) in the same change, a record holding the id pays nothing more,
// and the store is told the transaction is delivered only once every record
// holding the id has been written to its file. Then the id is dropped.
#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
namespace billing {
struct Product;
struct Transaction;
struct TransactionStateResult;
}  // namespace billing
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class CurrencyDataProvider;
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data

namespace InVillage {
class VillageCurrencyManager;
}

namespace InGameUI {

class PurchasableItem : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::VillageCurrencyManager* villageCurrencyManager);

  void InitializeProduct();
  void SetInteractability(bool isAvailable);
  void UpdatePriceText();
  void AssignButtonEvent(std::function<void()> action);
  void ShowPopUp();
  void BuyItem();
  void OnTransactionStateChange(const engine::billing::TransactionStateResult& result);
  void GainCurrency(const engine::billing::Transaction& transaction);
  // A price-tracking hook; nothing calls it.
  void TrackPrice(double price, const std::string& currencyCode) {
    (void)price;
    (void)currencyCode;
  }

  // "0.###" in the invariant (en-US) form, a space and the code: "4.99 USD".
  static std::string FormatPrice(double value, const std::string& currencyCode);

  // Authored.
  std::string productID;
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  engine::ui::Button* purchaseButton = nullptr;
  engine::ui::Text* priceText = nullptr;

  const engine::billing::Product* product() const { return _product; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Delivered when every record holding the id has it in its file.
  void TryConfirm(const std::string& transactionId);
  void OnRecordSaved();

  const engine::billing::Product* _product = nullptr;
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
  Global::Data::CurrencyDataProvider* _currencyDataProvider = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  // Paid here, waiting for their records' writes.
  std::set<std::string> _unconfirmed;
  engine::Subscription _transactionSubscription;
  engine::Subscription _gemSaved;
  engine::Subscription _currencySaved;
  engine::Subscription _click;
};

}  // namespace InGameUI
