// The opponent's charge producer for one soldier kind: every charge is spent
// the moment it comes, asking the soldier hub for that kind's soldiers.
#pragma once

#include "game/battle/charges/WarZoneResourceProduction.h"
#include "game/battle/opponent/FakeData.h"

namespace Global::Data {
class SoldierTypeData;
}

namespace WarZone {

class WarZoneSoldierInputActionManager;

class EnemyWarZoneResourceProduction final : public WarZoneResourceProduction {
 public:
  // The type data is not kept; CreateTime is the soldier's createTime.
  EnemyWarZoneResourceProduction(const Global::Data::SoldierTypeData* typeData,
                                 WarZoneSoldierInputActionManager* soldierInputActionManager, FakeDataSoldier data);

  const FakeDataSoldier& SoldierCreateData() const { return _soldierCreateData; }

 protected:
  // One charge in, at once one out, then the spawn request.
  void OnTimerElapsed() override;

 private:
  WarZoneSoldierInputActionManager* _soldierInputActionManager = nullptr;
  FakeDataSoldier _soldierCreateData;
};

}  // namespace WarZone
