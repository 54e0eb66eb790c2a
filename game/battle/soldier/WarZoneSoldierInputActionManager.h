// The battle's soldier requests: the player's deploy buttons and the
// opponent's charges ask here, the spawner answers. Subscribers keep the
// Subscription that Add hands back; raising an event without handlers does
// nothing.
#pragma once

#include "engine/core/Event.h"
#include "game/battle/opponent/FakeData.h"
#include "game/common/BarracksSoldier.h"

namespace WarZone {

class WarZoneSoldierInputActionManager {
 public:
  engine::Event<Global::Data::BarracksSoldier>& OnClickSoldierButton() { return _onClickSoldierButton; }
  engine::Event<const FakeDataSoldier&>& OnSpawnEnemySoldier() { return _onSpawnEnemySoldier; }

 private:
  engine::Event<Global::Data::BarracksSoldier> _onClickSoldierButton;
  engine::Event<const FakeDataSoldier&> _onSpawnEnemySoldier;
};

}  // namespace WarZone
