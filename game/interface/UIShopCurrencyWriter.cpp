/*
 * Keeps the shop's gold, elixir and gem texts in step with the village currencies and the gem
 * provider. Construct stores the sources and Subscribe attaches the listeners; OnDisable drops
 * them and OnEnable attaches them again. Single gold or elixir changes go through an animation
 * that writes its values with WriteAmount, while bulk updates and gems are written directly.
 */
#include "game/interface/UIShopCurrencyWriter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InGameUI {

void UIShopCurrencyWriter::Construct(InVillage::VillageCurrencyManager* villageCurrencyManager,
                                     Global::Data::GameDataContainer* gameDataContainer) {
  // Must be emptied before Subscribe, which takes a non-empty list to mean it is already listening
  // and returns.
  _subscriptions.clear();
  _constructed = true;
  _villageCurrencyManager = villageCurrencyManager;
  _gemDataProvider = gameDataContainer ? gameDataContainer->gemDataProvider : nullptr;
  Subscribe();
}

void UIShopCurrencyWriter::Subscribe() {
  if (!_constructed || !_subscriptions.empty()) return;
  if (_villageCurrencyManager) {
    _subscriptions.push_back(
        _villageCurrencyManager->OnUpdateCurrency.Add([this](int newCurrency, int oldCurrency, CurrencyType type) {
          OnUpdateCurrencyHandler(newCurrency, oldCurrency, type);
        }));
    _subscriptions.push_back(_villageCurrencyManager->OnUpdateCurrencies.Add([this] { OnUpdateCurrenciesHandler(); }));
  }
  if (Global::Data::GemDataProvider* gems = _gemDataProvider.get())
    _subscriptions.push_back(gems->OnDataUpdated().Add([this] { OnUpdateGem(); }));
  // Writes gold and elixir only; the gem texts are filled by OnEnable or Start.
  OnUpdateCurrenciesHandler();
}

void UIShopCurrencyWriter::OnEnable() {
  // An enable that comes before Construct has no sources yet, so it is left for Construct to
  // subscribe.
  if (!_constructed || !_subscriptions.empty()) return;
  Subscribe();
  OnUpdateGem();
}

void UIShopCurrencyWriter::Start() { OnUpdateGem(); }

void UIShopCurrencyWriter::OnDisable() { _subscriptions.clear(); }

void UIShopCurrencyWriter::OnDestroy() {
  // The animation's callback captures this, so both sequences are stopped before the object goes
  // away.
  _goldSequence.Stop();
  _elixirSequence.Stop();
}

void UIShopCurrencyWriter::WriteAmount(CurrencyType currencyType, int amount) {
  const std::string text = std::to_string(amount);
  // Every type other than Gold lands in the elixir texts, so callers must pass just Gold or
  // Elixir.
  for (engine::ui::Text* t : currencyType == CurrencyType::Gold ? goldTexts : elixirTexts)
    if (t) t->text = text;
}

void UIShopCurrencyWriter::OnUpdateCurrenciesHandler() {
  if (!_villageCurrencyManager) return;
  for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Elixir})
    WriteAmount(type, _villageCurrencyManager->GetCurrencyAmount(type));
}

void UIShopCurrencyWriter::OnUpdateCurrencyHandler(int newCurrency, int oldCurrency, CurrencyType currencyType) {
  if (newCurrency == oldCurrency) return;
  // Without this filter a third currency type would fall into the elixir branch below and animate
  // the wrong texts.
  if (currencyType != CurrencyType::Gold && currencyType != CurrencyType::Elixir) return;
  const bool gold = currencyType == CurrencyType::Gold;
  (gold ? _goldSequence : _elixirSequence)
      .Play(
          gold ? goldIcons : elixirIcons, oldCurrency, newCurrency,
          [this, currencyType](int value) { WriteAmount(currencyType, value); }, this);
}

void UIShopCurrencyWriter::OnUpdateGem() {
  // The provider is held weakly, so it is fetched at each use and the texts keep their last value
  // once it is gone.
  Global::Data::GemDataProvider* gems = _gemDataProvider.get();
  if (!gems) return;
  const std::string text = std::to_string(gems->GetGem());
  for (engine::ui::Text* t : gemTexts)
    if (t) t->text = text;
}

bool UIShopCurrencyWriter::IsAnimating(CurrencyType currencyType) const {
  return (currencyType == CurrencyType::Gold ? _goldSequence : _elixirSequence).IsPlaying();
}

}  // namespace InGameUI
