/*
 * Gathers the switched-on packs once in Awake, then asks the billing service to start on each
 * enable. The answer arrives through an event, and on success each pack still alive looks up its
 * product and binds its button. Until then, or after an error, the packs are left as they were.
 */
#include "game/interface/ShopPanelManager.h"

#include <cstdio>

#include "engine/billing/BillingService.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "game/interface/PurchasableItem.h"

namespace InGameUI {

using engine::billing::BillingService;

void ShopPanelManager::Awake() {
  // Awake may run while this object is being activated, before its
  // children count as active: what counts is that each one is switched on.
  shopItems.clear();
  for (PurchasableItem* item : GetComponentsInChildren<PurchasableItem>(true)) {
    bool shown = true;
    // Climbs from the item to just below this object, so one switched-off ancestor in between
    // excludes it. This object's own state isn't looked at, and an item sitting directly on it
    // always counts.
    for (const engine::GameObject* go = item->gameObject(); go && go != gameObject(); go = go->parentObject())
      shown = shown && go->activeSelf();
    if (shown) shopItems.emplace_back(item);
  }
}

void ShopPanelManager::OnEnable() {
  BillingService& store = BillingService::Current();
  // Subscribed before InitializeStore is called, so a completion raised during that call isn't
  // missed.
  _initialized = store.OnInitializeStoreComplete().Add(
      [this](const engine::billing::InitializeStoreResult& result, const engine::billing::BillingError* error) {
        OnInitializeStoreComplete(result, error);
      });
  if (!store.IsBillingAvailable()) {
    engine::Debug::Log("Billing Service is not available.");
    return;
  }
  store.InitializeStore();
}

void ShopPanelManager::OnDisable() { _initialized.Reset(); }

void ShopPanelManager::OnInitializeStoreComplete(const engine::billing::InitializeStoreResult& result,
                                                 const engine::billing::BillingError* error) {
  if (error) {
    engine::Debug::Log("Store initialization failed with error. Error: " + error->description);
    return;
  }
  for (const auto& product : result.products) {
    engine::Debug::Log("Product ID " + product.id);
    engine::Debug::Log("Product Platform ID " + product.platformId);
    engine::Debug::Log("Product Price is " + product.price.text);
  }
  for (const auto& item : shopItems)
    if (item.usable()) item->InitializeProduct();
}

}  // namespace InGameUI
