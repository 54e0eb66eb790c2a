// The badges over the barracks (isBarrack) and the army camps: "Full" while
// the queued units take all the camps' free room, and on the barracks "Train"
// otherwise. A building part: it refreshes on the army and upgrade news,
// never while its building is under construction, and once when a built
// building is loaded.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/BuildingCategory.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace engine {
class GameObject;
}

namespace InGameUI {

class UIArmyPopupManager : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(UIBarracksPanelSoldierCreator* uiBarracksPanelSoldierCreator,
                 InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                 InVillage::UIArmyActionManager* armyActionManager);

  UIBarracksPanelSoldierCreator* BarracksPanelSoldierCreator() const { return _uiBarracksPanelSoldierCreator; }

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;
  void OnCompleteBuildProcessHandler() { UpdatePopup(); }
  void OnBuildingBuildEndActionHandler(Global::Data::BuildingCategory category, int type);
  void OnBuildingUpgradeEndActionHandler(Global::Data::BuildingCategory category, int type, int level);
  void UpdatePopup();

  // Adds the part to an army building template, with its badges over it.
  static UIArmyPopupManager* CreateOn(engine::GameObject* building, bool isBarrack);
  // Makes the part's badges (the barracks' two, a camp's one) over its building.
  static void AddBadges(UIArmyPopupManager* part);

  // Authored.
  bool isBarrack = false;
  engine::GameObject* popupFull = nullptr;
  engine::GameObject* popupResearch = nullptr;
  // Screen pixels above the building's point.
  float screenOffsetY = 30.0f;

 protected:
  // Whether the queued units fill the camps' free room.
  virtual bool CampsAreFull() const;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ListenForConstructionEnd();
  void Show(engine::GameObject* popup, bool shown);

  UIBarracksPanelSoldierCreator* _uiBarracksPanelSoldierCreator = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _buildEnd;
  std::optional<engine::Vector3> _popupFullAt;
  std::optional<engine::Vector3> _popupResearchAt;
};

}  // namespace InGameUI
