// The upgrade part of a building (a building part): the base of the
// ordinary and the town-hall upgrade. A request that passes the building's
// conditions pays the next level's price, stamps the upgrade date, takes a
// builder and counts the next level's build time down; the end raises the
// level, sends the builder home and tells the hub. A running upgrade lives
// in the record's upgrade date, so a load resumes it. Every change of the
// record (start, end, cancel) writes the village map at once, so a restart
// never loses a paid upgrade or returns a cancelled one.
// LoadInitialize and OnCompleteBuild link the part into the shared data.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/data/static/BuildingCommonContentStaticData.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace Core {
class ConditionGroup;
class TimerCounter;
}  // namespace Core

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
}  // namespace Global::Data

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

  void Construct(VillageCurrencyManager* currencyManager,
                 ::InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 ::InVillage::VillageWorkerSystemManager* villageWorkerSystemManager);
  // The village map, written whenever the record changes.
  void Inject(Global::Data::GameDataContainer* gameDataContainer);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;
  // The player's request.
  virtual void OnUpgradeStart() = 0;
  // The end of the upgrade, by the timer, a gem finish or a query that finds
  // the time out. Acts only while the upgrade runs, so it ends once.
  virtual void UpgradeEnd();
  // The cancel of a running upgrade; the refund is the caller's.
  virtual void UpgradeCancel();
  // Disposes the timer when one exists.
  void UpgradeTimerStop();
  void OnBuildUpgradeEndHandler() { IsInUpgradeProcess = false; }

  Global::Data::BuildingCommonContentStaticData NextLevelCommonContentStaticData() const;

  // Authored: the conditions of an upgrade of this building; none means no
  // conditions.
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

  // False when the group is set but not enabled: nothing can be evaluated.
  bool EvaluateConditions(bool& passed);
  // Pays, stamps, starts. A refused payment starts nothing.
  void OnUpgrade();
  void StartUpgradeTime();
  void LoadUpgradeProcess();
  bool IsUpgradeOver() const;
  void OnTimerChange(int day, int hour, int minute, int second);
  void OnTimerFinish();
  void WriteMap();
  static void Notify(const std::string& message);

  std::unique_ptr<Core::TimerCounter> _buildingUpgradeTimerCounter;
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingDynamicDataProvider;
  bool _canUpgrade = false;
};

}  // namespace InVillage::Buildings
