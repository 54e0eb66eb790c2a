/*
 * Keeps three amounts on the HUD current. A single change of gold or elixir goes through an
 * animation whose steps call Write, whereas a bulk update writes both at once; gems use neither
 * and are set directly by OnUpdateGem. Construct subscribes and shows gold and elixir, Start adds
 * the gems, and OnDisable ends the subscriptions.
 */
#include "game/interface/UICurrencyWriter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/notifications/UIImageFiller.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InGameUI {

void UICurrencyWriter::Construct(InVillage::VillageCurrencyManager* villageCurrencyManager,
                                 Global::Data::GameDataContainer* gameDataContainer) {
  _subscriptions.clear();
  _villageCurrencyManager = villageCurrencyManager;
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  if (_villageCurrencyManager) {
    _subscriptions.push_back(
        _villageCurrencyManager->OnUpdateCurrency.Add([this](int newCurrency, int oldCurrency, CurrencyType type) {
          OnUpdateCurrencyHandler(newCurrency, oldCurrency, type);
        }));
    _subscriptions.push_back(_villageCurrencyManager->OnUpdateCurrencies.Add([this] { OnUpdateCurrenciesHandler(); }));
  }
  if (Global::Data::GemDataProvider* gems = _gemDataProvider.get())
    _subscriptions.push_back(gems->OnDataUpdated().Add([this] { OnUpdateGem(); }));
  // Shows the present amounts without waiting for a change event.
  OnUpdateCurrenciesHandler();
}

void UICurrencyWriter::Start() { OnUpdateGem(); }

void UICurrencyWriter::OnDisable() { _subscriptions.clear(); }

// Each count step calls back into this object, so both animations are stopped before it goes.
void UICurrencyWriter::OnDestroy() {
  _goldSequence.Stop();
  _elixirSequence.Stop();
}

// Whatever is not Gold is written as elixir, so callers have to pass one of these two.
void UICurrencyWriter::Write(CurrencyType currencyType, int amount, int capacity) {
  const bool gold = currencyType == CurrencyType::Gold;
  if (engine::ui::Text* text = gold ? goldText : elixirText) text->text = std::to_string(amount);
  if (Core::UIImageFiller* fill = gold ? goldFillImage : elixirFillImage)
    fill->FillAmount(CurrencyFill(amount, capacity));
}

void UICurrencyWriter::OnUpdateCurrenciesHandler() {
  if (!_villageCurrencyManager) return;
  for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Elixir})
    Write(type, _villageCurrencyManager->GetCurrencyAmount(type), _villageCurrencyManager->GetTotalCapacity(type));
}

void UICurrencyWriter::OnUpdateCurrencyHandler(int newCurrency, int oldCurrency, CurrencyType currencyType) {
  if (newCurrency == oldCurrency || !_villageCurrencyManager) return;
  // Another currency would otherwise fall into the elixir branch below.
  if (currencyType != CurrencyType::Gold && currencyType != CurrencyType::Elixir) return;
  // Read once: the whole count divides by the capacity of its start.
  const int capacity = _villageCurrencyManager->GetTotalCapacity(currencyType);
  const bool gold = currencyType == CurrencyType::Gold;
  // One animation per currency, so a gold change does not cut a running elixir count.
  CurrencyChangeAnimation& animation = gold ? _goldSequence : _elixirSequence;
  // With capacity 2000, a change from 1000 to 1500 moves the fill from 0.5 to 0.75 while the text
  // counts.
  animation.Play(
      {gold ? goldIcon : elixirIcon}, oldCurrency, newCurrency,
      [this, currencyType, capacity](int value) { Write(currencyType, value, capacity); }, this);
}

void UICurrencyWriter::OnUpdateGem() {
  Global::Data::GemDataProvider* gems = _gemDataProvider.get();
  if (gemText && gems) gemText->text = std::to_string(gems->GetGem());
}

bool UICurrencyWriter::IsAnimating(CurrencyType currencyType) const {
  return (currencyType == CurrencyType::Gold ? _goldSequence : _elixirSequence).IsPlaying();
}

}  // namespace InGameUI
