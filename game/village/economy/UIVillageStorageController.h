// The "full" badge on a storage building: shown exactly while the player's
// whole balance of the storage's currency has reached its total capacity,
// checked on every currency notification of the currency manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace engine {
class GameObject;
}

namespace InVillage::Buildings {

class VillageStorageBase;

class UIVillageStorageController : public engine::MonoBehaviour {
 public:
  void Construct(VillageCurrencyManager* villageCurrencyManager);

  // Authored on the template.
  engine::GameObject* panel = nullptr;
  VillageStorageBase* storage = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateBadge();

  VillageCurrencyManager* _villageCurrencyManager = nullptr;
  engine::Subscription _currenciesHandler;
  engine::Subscription _currencyHandler;
};

}  // namespace InVillage::Buildings
