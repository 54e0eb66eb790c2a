/*
 * Switches a storage building's badge panel as currency notifications arrive. It listens only
 * while enabled, and enabling does not refresh the badge by itself; the next notification does.
 */
#include "game/village/economy/UIVillageStorageController.h"

#include "engine/core/GameObject.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/economy/VillageStorageBase.h"

namespace InVillage::Buildings {

void UIVillageStorageController::Construct(VillageCurrencyManager* villageCurrencyManager) {
  _villageCurrencyManager = villageCurrencyManager;
  // OnEnable gives up without a manager, so a component enabled before Construct has to subscribe
  // here.
  if (isActiveAndEnabled()) OnEnable();
}

void UIVillageStorageController::OnEnable() {
  if (!_villageCurrencyManager) return;
  _currenciesHandler = _villageCurrencyManager->OnUpdateCurrencies.Add([this] { UpdateBadge(); });
  _currencyHandler =
      _villageCurrencyManager->OnUpdateCurrency.Add([this](int, int, Global::Data::CurrencyType) { UpdateBadge(); });
}

void UIVillageStorageController::UpdateBadge() {
  // The authored references are checked on each notification, so a template lacking either one is
  // left alone.
  if (!panel || !storage || !_villageCurrencyManager) return;
  panel->SetActive(_villageCurrencyManager->IsStoragesFull(storage->CurrencyType()));
}

void UIVillageStorageController::OnDisable() {
  _currenciesHandler.Reset();
  _currencyHandler.Reset();
}

}  // namespace InVillage::Buildings
