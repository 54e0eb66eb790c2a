// The upgrade part of the town hall: besides its conditions it starts only
// when the last requirement check found nothing left to build (the check
// publishes its result on the bus while the conditions run).
#pragma once

#include "game/core/events/IEventHandler.h"
#include "game/core/events/VillageEvents.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"

namespace InVillage::Buildings {

class TownHallBuildingUpgrade : public BaseBuildingUpgrade,
                                public Events::IEventHandler<Events::InVillageBuildingUpgradeEvent> {
 public:
  // Ignored while its upgrade runs and at the hall's last level.
  void OnUpgradeStart() override;
  // Keeps the latest requirement result, whichever building or panel asked.
  void Handle(Events::InVillageBuildingUpgradeEvent& event) override;

  bool HasRequirement() const { return _hasRequirement; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _hasRequirement = false;
};

}  // namespace InVillage::Buildings
