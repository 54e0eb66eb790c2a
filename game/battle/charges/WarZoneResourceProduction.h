// A battle charge producer: a count that grows by one charge every
// CreateTime seconds once started. Each side spends its charges its own way
// (the deploy button on a press, the opponent at once). The count changes
// only through SetProduceAmount, which tells its three callbacks.
#pragma once

#include <functional>

#include "engine/rx/Disposable.h"

namespace WarZone {

class WarZoneResourceProduction {
 public:
  using Callback = std::function<void(int)>;

  WarZoneResourceProduction() = default;
  virtual ~WarZoneResourceProduction() = default;
  // The running interval refers to this object.
  WarZoneResourceProduction(const WarZoneResourceProduction&) = delete;
  WarZoneResourceProduction& operator=(const WarZoneResourceProduction&) = delete;

  int ProduceAmount() const { return _produceAmount; }
  // A lower value raises OnResourceSpend, any other OnResourceProduced (both
  // before the change, so they still read the old count); then the count is
  // stored and OnProductionUpdate hears the new one.
  void SetProduceAmount(int value);

  // Starts the interval: the first charge one period after the start. A
  // running interval is stopped first, so a producer never runs two.
  virtual void StartTimer();
  // Nothing when no interval runs.
  void StopTimer();
  bool IsRunning() const { return static_cast<bool>(_timerSubscription); }
  // Spends one charge when there is one.
  bool TrySoldierSpawn();

  // Seconds per charge.
  float CreateTime = 1;
  Callback OnProductionUpdate;
  Callback OnResourceProduced;
  Callback OnResourceSpend;

 protected:
  // One interval tick: one more charge.
  virtual void OnTimerElapsed();

 private:
  engine::rx::Disposable _timerSubscription;
  int _produceAmount = 0;
};

}  // namespace WarZone
