/*
 * Fills the data shared by the hall's parts and passes each call on to them. Initialize must run
 * before ReInitialize, which does nothing while there is no shared data.
 */
#include "game/battle/halls/WarZoneBuilding.h"

#include "engine/core/GameObject.h"
#include "game/battle/halls/IWarZoneBuilding.h"

namespace WarZone {

bool WarZoneBuilding::Initialize(int level, TargetOwnType ownType, int health,
                                 WarZoneFinishController* finishController, UIWarZoneCurrencyManager* currencyManager) {
  // The side is set before the parts start, because the health part reads OwnType() in its own
  // Initialize.
  _ownType = ownType;
  _transform = transform();
  _offset = kOffset;
  _finishController = finishController;
  _iWarZoneBuildings = GetComponentsInChildren<IWarZoneBuilding>(true);
  _sharedData = std::make_shared<WarZoneBuildingSharedData>();
  *_sharedData = {this, typeData, level, health, finishController, currencyManager};
  for (IWarZoneBuilding* part : _iWarZoneBuildings) part->Initialize(_sharedData);
  return true;
}

void WarZoneBuilding::ReInitialize(int level, int health) {
  if (!_sharedData) return;
  // Both values are written first, since the parts read them back from the shared data.
  _sharedData->level = level;
  _sharedData->health = health;
  for (IWarZoneBuilding* part : _iWarZoneBuildings) part->ReInitialize();
}

}  // namespace WarZone
