// The three raid stars, earned from the destroyed buildings: the first at the
// authored percentage, the second by destroying the authored group, the third
// at the authored destruction. Each star is published once.
#pragma once

#include "engine/core/Component.h"
#include "game/common/BuildingCategory.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class ILootDataManager;

class IWarzoneStarProvider {
 public:
  virtual ~IWarzoneStarProvider() = default;
  virtual void OnUpdateStar(Global::Data::BuildingCategory category, int buildingPercent) = 0;
};

class WarZoneStarProvider : public engine::MonoBehaviour,
                            public IWarzoneStarProvider,
                            public Events::IEventHandler<Events::DestroyBuildingEvent> {
 public:
  void Construct(ILootDataManager* lootDataManager) { this->lootDataManager = lootDataManager; }

  void Handle(Events::DestroyBuildingEvent& e) override;

  bool FirstStar = false;
  bool SecondtStar = false;
  bool ThirdtStar = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  ILootDataManager* lootDataManager = nullptr;

 private:
  bool _subscribed = false;
};

class WarZoneStarManager final : public WarZoneStarProvider {
 public:
  // buildingPercent: as DestroyBuildingEvent carries it. Without a data
  // manager there are no rules and no star.
  void OnUpdateStar(Global::Data::BuildingCategory category, int buildingPercent) override;
};

}  // namespace WarZone
