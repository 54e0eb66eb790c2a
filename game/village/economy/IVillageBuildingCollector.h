// What a collector part offers: its level's capacity and hourly rate, the
// units it holds, its currency, the time since its last collection, and the
// taking out of units.
#pragma once

#include "game/common/CurrencyType.h"
#include "game/core/timers/LeftTime.h"

namespace InVillage {
class VillageCurrencyManager;
}

namespace InVillage::Buildings {

class IVillageBuildingCollector {
 public:
  virtual ~IVillageBuildingCollector() = default;

  virtual int Capacity() const = 0;
  virtual void SetCapacity(int value) = 0;
  // Units per hour.
  virtual int ProductionRate() const = 0;
  virtual void SetProductionRate(int value) = 0;
  virtual int CollectedAmount() const = 0;
  virtual void SetCollectedAmount(int value) = 0;
  virtual Global::Data::CurrencyType CurrencyType() const = 0;
  virtual void SetCurrencyType(Global::Data::CurrencyType value) = 0;
  virtual const Core::LeftTime& LeftTime() const = 0;
  virtual void SetLeftTime(const Core::LeftTime& value) = 0;
  virtual VillageCurrencyManager* CurrencyManager() const = 0;
  virtual void SetCurrencyManager(VillageCurrencyManager* value) = 0;
  virtual void Construct(VillageCurrencyManager* currencyManager) = 0;
  virtual void Collect(int collectAmount) = 0;
};

}  // namespace InVillage::Buildings
