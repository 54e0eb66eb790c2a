/*
 * Keeps a charge count in which a timer tick and a soldier spawn both go through SetProduceAmount,
 * with count + 1 and count - 1, so listeners hear of gains and spends by one path.
 */
#include "game/battle/charges/WarZoneResourceProduction.h"

#include "engine/rx/Observable.h"

namespace WarZone {

void WarZoneResourceProduction::SetProduceAmount(int value) {
  // Setting the same value again counts as produced: with 3 stored, a call with 3 raises
  // OnResourceProduced(3).
  if (value < _produceAmount) {
    if (OnResourceSpend) OnResourceSpend(value);
  } else if (OnResourceProduced) {
    OnResourceProduced(value);
  }
  _produceAmount = value;
  if (OnProductionUpdate) OnProductionUpdate(value);
}

void WarZoneResourceProduction::StartTimer() {
  StopTimer();
  // The period is a whole number of milliseconds' product in single precision.
  const float milliseconds = CreateTime * 1000.0f;
  // CreateTime 1.5 becomes 1500 and goes in as 1.5 again.
  _timerSubscription =
      engine::rx::Observable<int64_t>::Interval(milliseconds / 1000.0f).Subscribe([this](const int64_t&) {
        OnTimerElapsed();
      });
}

void WarZoneResourceProduction::StopTimer() { _timerSubscription.Dispose(); }

bool WarZoneResourceProduction::TrySoldierSpawn() {
  if (_produceAmount <= 0) return false;
  SetProduceAmount(_produceAmount - 1);
  return true;
}

void WarZoneResourceProduction::OnTimerElapsed() { SetProduceAmount(_produceAmount + 1); }

}  // namespace WarZone
