// What a storage part offers: the building's own capacity, its saved stored
// amount and its currency.
#pragma once

#include "game/common/CurrencyType.h"

namespace InVillage {
class VillageCurrencyManager;
}

namespace InVillage::Buildings {

class IVillageBuildingStorage {
 public:
  virtual ~IVillageBuildingStorage() = default;

  virtual int Capacity() const = 0;
  virtual void SetCapacity(int value) = 0;
  virtual int StoredAmount() const = 0;
  virtual void SetStoredAmount(int value) = 0;
  virtual Global::Data::CurrencyType CurrencyType() const = 0;
  virtual void SetCurrencyType(Global::Data::CurrencyType value) = 0;
  virtual VillageCurrencyManager* CurrencyManager() const = 0;
  virtual void SetCurrencyManager(VillageCurrencyManager* value) = 0;
  virtual void Construct(VillageCurrencyManager* currencyManager) = 0;
  virtual void Collect() = 0;
};

}  // namespace InVillage::Buildings
