#include "game/village/economy/UIVillageStorageController.h"

#include "engine/core/GameObject.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

UIVillageStorageController::~UIVillageStorageController() { RemoveHandlers(); }

void UIVillageStorageController::Construct(VillageCurrencyManager* villageCurrencyManager) {
  RemoveHandlers();
  _villageCurrencyManager = villageCurrencyManager;
  if (!_villageCurrencyManager) return;
  _currenciesHandler = _villageCurrencyManager->OnUpdateCurrencies.Add([this] { UpdateBadge(); }, this);
  _currencyHandler = _villageCurrencyManager->OnUpdateCurrency.Add(
      [this](int, int, Global::Data::CurrencyType) { UpdateBadge(); }, this);
}

void UIVillageStorageController::UpdateBadge() {
  if (!panel || !storage || !_villageCurrencyManager) return;
  panel->SetActive(_villageCurrencyManager->IsStoragesFull(storage->CurrencyType()));
}

void UIVillageStorageController::OnDisable() { RemoveHandlers(); }

void UIVillageStorageController::RemoveHandlers() {
  if (!_villageCurrencyManager) return;
  _villageCurrencyManager->OnUpdateCurrencies.Remove(_currenciesHandler);
  _villageCurrencyManager->OnUpdateCurrency.Remove(_currencyHandler);
  _villageCurrencyManager = nullptr;
}

}  // namespace InVillage::Buildings
