// Hands each finish of the battle to the run's reporter, so a headless run
// (and a replay with the same seed) tells how its battle ended.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace WarZone {
class WarZoneFinishController;
}

namespace Scenes {

class BattleResultReporter final : public engine::MonoBehaviour {
 public:
  void Construct(WarZone::WarZoneFinishController* finishController);

 private:
  engine::Subscription _stateChanged;
};

}  // namespace Scenes
