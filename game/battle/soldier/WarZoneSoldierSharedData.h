// What every part of one soldier shares: its target, its kind's war values
// and its level's, its state and the battle's state holder.
#pragma once

#include "game/data/static/SoldierStaticData.h"

namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {

class ITarget;
class WarZoneFinishController;
class WarZoneSoldier;
class WarZoneSoldierState;

class WarZoneSoldierSharedData {
 public:
  // Null when there is none.
  ITarget* Target() const { return _target; }
  void SetTarget(ITarget* target) { _target = target; }

  WarZoneSoldier* warZoneSoldier = nullptr;
  Global::Data::SoldierWarStaticData warStaticData;
  Global::Data::SoldierWarLevelData warLevelData;
  Global::Data::SoldierTypeData* typeData = nullptr;
  WarZoneSoldierState* soldierState = nullptr;
  WarZoneFinishController* finishController = nullptr;
  int level = 0;
  // minStopDistance + range, written by the movement part.
  float stopDistance = 0;

 private:
  ITarget* _target = nullptr;
};

}  // namespace WarZone
