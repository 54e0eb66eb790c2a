/*
 * Raises the charge count on each elapsed timer, lowers it again and passes the stored soldier
 * data to the spawn event.
 */
#include "game/battle/charges/EnemyWarZoneResourceProduction.h"

#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"

namespace WarZone {

EnemyWarZoneResourceProduction::EnemyWarZoneResourceProduction(
    const Global::Data::SoldierTypeData*, WarZoneSoldierInputActionManager* soldierInputActionManager,
    FakeDataSoldier data)
    : _soldierInputActionManager(soldierInputActionManager), _soldierCreateData(data) {
  CreateTime = data.createTime;
}

void EnemyWarZoneResourceProduction::OnTimerElapsed() {
  // From 0 the count goes to 1 and back to 0, so charges do not pile up.
  SetProduceAmount(ProduceAmount() + 1);
  if (ProduceAmount() <= 0) return;
  SetProduceAmount(ProduceAmount() - 1);
  if (_soldierInputActionManager) _soldierInputActionManager->OnSpawnEnemySoldier().Invoke(_soldierCreateData);
}

}  // namespace WarZone
