// The offers page's manager: starts the store each time it is enabled and
// then prepares every pack under it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::billing {
struct BillingError;
struct InitializeStoreResult;
}  // namespace engine::billing

namespace InGameUI {

class PurchasableItem;

class ShopPanelManager : public engine::MonoBehaviour {
 public:
  void OnInitializeStoreComplete(const engine::billing::InitializeStoreResult& result,
                                 const engine::billing::BillingError* error);

  // Every PurchasableItem on an active object under this one (itself
  // included), gathered when it is created; held weakly, as one may go first.
  std::vector<engine::WeakRef<PurchasableItem>> shopItems;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _initialized;
};

}  // namespace InGameUI
