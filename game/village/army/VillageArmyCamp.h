// An army camp's part: its housing capacity from its level's balance row and
// the housing space its soldiers take. It registers with the camp provider
// when it is loaded or its placement is confirmed, and leaves it when it is
// destroyed. Every camp re-reads its capacity when any camp's upgrade ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/common/BuildingCategory.h"
#include "game/interface/services/IArmyCampPanel.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InVillage::Buildings {

class VillageArmyCamp : public VillageBuildingPart {
 public:
  ~VillageArmyCamp() override;

  void Construct(VillageArmyCampProvider* villageArmyCampProvider, InGameUI::IArmyCampPanel* panelController,
                 InVillageBuildingsUpgradeAction* villageBuildingsUpgradeAction,
                 UIArmyActionManager* armyActionManager);

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  // The capacity of the record's level (read now and cached).
  int Capacity();
  int HavingSoldiersAmount() const { return _havingSoldiersAmount; }
  // Kept at most the cached capacity; there is no lower bound.
  void SetHavingSoldiersAmount(int value);
  int GetEmptyCapacity();
  void OnBuildUpgradeEndHandler(Global::Data::BuildingCategory category, int type, int level);

  InGameUI::IArmyCampPanel* ArmyCampPanelController() const { return _panelController; }

  // The camp was moved: the old and the new cell as world points.
  engine::Event<engine::Vector3, engine::Vector3> OnChangeTransport;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int ReadCapacity() const;
  void Register();
  void Leave();

  VillageArmyCampProvider* _villageArmyCampProvider = nullptr;
  InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  UIArmyActionManager* _armyActionManager = nullptr;
  InGameUI::IArmyCampPanel* _panelController = nullptr;
  int _capacity = 0;
  int _havingSoldiersAmount = 0;
  bool _isFirstBuild = false;
  bool _registered = false;
  engine::Subscription _upgradeEndHandler;
  engine::Subscription _transportHandler;
};

}  // namespace InVillage::Buildings
