// The upgrade part of a building (a building part): the base of the
// ordinary and the town-hall upgrade. This declares its state and its
// virtual slots; the upgrade flow itself (request, payment, builder, the
// count-down and its end) comes with the upgrade parts, which also add the
// injection method once the currency and builder managers exist.
// LoadInitialize and OnCompleteBuild link the part into the shared data.
#pragma once

#include <memory>

#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace Core {
class ConditionGroup;
class TimerCounter;
}  // namespace Core

namespace InVillage {
class InVillageBuildingsUpgradeAction;
class VillageCurrencyManager;
class VillageWorkerSystemManager;
}  // namespace InVillage

namespace InVillage::Buildings {

class BaseBuildingUpgrade : public VillageBuildingPart {
 public:
  BaseBuildingUpgrade();
  ~BaseBuildingUpgrade() override;

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;
  // The player's request.
  virtual void OnUpgradeStart() = 0;
  // The end of the upgrade, by the timer or a gem finish.
  virtual void UpgradeEnd() {}
  // The cancel of a running upgrade (the refund is the caller's).
  virtual void UpgradeCancel() {}

  Global::Data::BuildingCommonContentStaticData NextLevelCommonContentStaticData() const;

  // Authored: the conditions of an upgrade of this building.
  Core::ConditionGroup* conditionGroup = nullptr;
  // Injected.
  VillageCurrencyManager* CurrencyManager = nullptr;
  ::InVillage::InVillageBuildingsUpgradeAction* InVillageBuildingsUpgradeAction = nullptr;
  ::InVillage::VillageWorkerSystemManager* VillageWorkerSystemManager = nullptr;
  // The seconds the running count-down started with.
  int UpgradeTime = 0;
  bool IsInUpgradeProcess = false;

 protected:
  void OnDestroy() override;

  std::unique_ptr<Core::TimerCounter> _buildingUpgradeTimerCounter;
  bool _canUpgrade = false;
};

}  // namespace InVillage::Buildings
