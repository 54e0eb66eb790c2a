/*
 * Awards raid stars as buildings fall. While enabled, the base class receives each destroy event
 * and passes its category and percentage to OnUpdateStar, which tests the three rules in turn, so
 * one event can earn several stars. The flags outlast disabling, so a star is not earned again
 * after a new enable.
 */
#include "game/battle/raid/WarZoneStarManager.h"

#include <cstdlib>

#include "game/battle/raid/ILootDataManager.h"
#include "game/core/events/EventBusProvider.h"

namespace WarZone {

namespace {

void PublishStar(int num) { Events::EventBusProvider::Instance().Publish(Events::CollectStarEvent(num)); }

}  // namespace

void WarZoneStarProvider::OnEnable() {
  if (_subscribed) return;
  Events::EventBusProvider::Instance().Subscribe<Events::DestroyBuildingEvent>(this);
  _subscribed = true;
}

void WarZoneStarProvider::OnDisable() {
  if (!_subscribed) return;
  Events::EventBusProvider::Instance().UnSubscribe<Events::DestroyBuildingEvent>(this);
  _subscribed = false;
}

void WarZoneStarProvider::Handle(Events::DestroyBuildingEvent& e) { OnUpdateStar(e.Category, e.BuildingPercent); }

void WarZoneStarManager::OnUpdateStar(Global::Data::BuildingCategory category, int buildingPercent) {
  if (!lootDataManager) return;
  // The percentage is what remains standing: with a threshold of 50, the star comes at 50 but not
  // at 51.
  if (lootDataManager->GetVictroyDefeatData().FirstStarPercentage >= buildingPercent && !FirstStar) {
    // Set before publishing, so a destroy event raised in response to the star cannot award it
    // again.
    FirstStar = true;
    PublishStar(1);
  }
  if (lootDataManager->GetVictroyDefeatData().SecondStarBuildingCategory == category && !SecondtStar) {
    SecondtStar = true;
    PublishStar(2);
  }
  // 64 bits: the event's percentage is not bounded.
  if (std::llabs(100LL - buildingPercent) >= lootDataManager->GetVictroyDefeatData().ThirdStarPercentage &&
      !ThirdtStar) {
    ThirdtStar = true;
    PublishStar(3);
  }
}

}  // namespace WarZone
