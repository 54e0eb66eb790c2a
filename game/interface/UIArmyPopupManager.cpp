/*
 * Decides which badge an army building shows and keeps the badge placed over it. News from the
 * army hub and the upgrade hub all ends in UpdatePopup, which asks CampsAreFull afresh instead of
 * using what the news carried. Until the building hands over its shared data, or while it is under
 * construction, UpdatePopup changes nothing; LoadInitialize and OnCompleteBuild then wait for the
 * end of construction through _buildEnd. Show switches a badge on or off, and LateUpdate keeps
 * both following the building.
 */
#include "game/interface/UIArmyPopupManager.h"

#include "engine/core/GameObject.h"
#include "game/data/types/BuildingKinds.h"
#include "game/interface/UIBuildingBadge.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

using Global::Data::BuildingCategory;

void UIArmyPopupManager::Construct(UIBarracksPanelSoldierCreator* uiBarracksPanelSoldierCreator,
                                   InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction,
                                   InVillage::UIArmyActionManager* armyActionManager) {
  _uiBarracksPanelSoldierCreator = uiBarracksPanelSoldierCreator;
  _inVillageBuildingsUpgradeAction = inVillageBuildingsUpgradeAction;
  _armyActionManager = armyActionManager;
  // Injected again, the part would otherwise refresh twice for the same news.
  _subscriptions.clear();
  if (_armyActionManager) {
    auto& hub = *_armyActionManager;
    // These four events carry no data, so one loop can add the same listener to them; it goes over
    // pointers because the listener must be added to the hub's own events.
    for (engine::Event<>* news : {&hub.OnUpdateArmyCampCapacity, &hub.OnSaveEditButtonButtonClickAction,
                                  &hub.OnCreateSoldierEnd, &hub.OnSoldierCreateDoneWithGem})
      _subscriptions.push_back(news->Add([this] { UpdatePopup(); }));
    // The unit's record is ignored; only the fact that the queue or the camps changed matters.
    auto onUnit = [this](const InVillage::UIBarracksSoldierCreateData&) { UpdatePopup(); };
    _subscriptions.push_back(hub.OnSoldierCreateDone.Add(onUnit));
    _subscriptions.push_back(hub.OnStartCreateSoldier.Add(onUnit));
  }
  if (_inVillageBuildingsUpgradeAction) {
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingUpgradeEndAction.Add(
        [this](BuildingCategory category, int type, int level) {
          OnBuildingUpgradeEndActionHandler(category, type, level);
        }));
    _subscriptions.push_back(_inVillageBuildingsUpgradeAction->OnBuildingBuildEndAction.Add(
        [this](BuildingCategory category, int type) { OnBuildingBuildEndActionHandler(category, type); }));
  }
}

void UIArmyPopupManager::OnDisable() {
  _subscriptions.clear();
  _buildEnd.Reset();
}

// A building just placed is still to be built, so both badges start hidden.
void UIArmyPopupManager::BuildInitialize(engine::Vector2Int) {
  Show(popupFull, false);
  Show(popupResearch, false);
}

void UIArmyPopupManager::LoadInitialize(engine::Vector2Int) {
  if (!SharedData()) return;
  if (SharedData()->IsInBuildProcess()) {
    ListenForConstructionEnd();
    return;
  }
  // A built building shows its state from the start, not only after the next news.
  UpdatePopup();
}

void UIArmyPopupManager::OnCompleteBuild() {
  if (!SharedData()) return;
  // A construction that ended at once was over before this part heard of it.
  if (!SharedData()->IsInBuildProcess()) {
    UpdatePopup();
    return;
  }
  ListenForConstructionEnd();
}

// Both callers have checked SharedData, which is used here unchecked. The test of _buildEnd keeps
// a single listener when LoadInitialize and OnCompleteBuild both come this way.
void UIArmyPopupManager::ListenForConstructionEnd() {
  if (!_buildEnd)
    _buildEnd = SharedData()->EventData.OnCompleteBuildProcess.Add([this] { OnCompleteBuildProcessHandler(); });
}

// Only a new or upgraded army camp matters here. Type is a number within its category, so the
// category has to match too.
void UIArmyPopupManager::OnBuildingBuildEndActionHandler(BuildingCategory category, int type) {
  if (category == BuildingCategory::Army && type == static_cast<int>(Global::Data::BuildingArmy::ArmyCamp))
    UpdatePopup();
}

void UIArmyPopupManager::OnBuildingUpgradeEndActionHandler(BuildingCategory category, int type, int /*level*/) {
  OnBuildingBuildEndActionHandler(category, type);
}

// Without the soldier creator the camps count as full, so a barracks shows "Full" rather than
// inviting training.
bool UIArmyPopupManager::CampsAreFull() const {
  return !_uiBarracksPanelSoldierCreator || _uiBarracksPanelSoldierCreator->CapacityIsFull();
}

void UIArmyPopupManager::UpdatePopup() {
  // Before its building hands it the shared data (another part of the same
  // building may raise news while it loads) it has nothing to show.
  if (!SharedData() || SharedData()->IsInBuildProcess()) return;
  const bool full = CampsAreFull();
  if (!isBarrack) {
    Show(popupFull, full);
    return;
  }
  // On a barracks the two badges exclude each other, so one of them is shown after each refresh.
  Show(popupFull, full);
  Show(popupResearch, !full);
}

void UIArmyPopupManager::Show(engine::GameObject* popup, bool shown) {
  if (!popup) return;
  ShowOverlayPanel(popup, shown);
  if (!shown) return;
  // Each badge has its own remembered position. It is cleared when the badge is shown, so
  // FollowBuilding does not compare with a place from before it was hidden.
  auto& last = popup == popupFull ? _popupFullAt : _popupResearchAt;
  last.reset();
  FollowBuilding(popup, transform(), screenOffsetY, last);
}

void UIArmyPopupManager::LateUpdate() {
  FollowBuilding(popupFull, transform(), screenOffsetY, _popupFullAt);
  FollowBuilding(popupResearch, transform(), screenOffsetY, _popupResearchAt);
}

UIArmyPopupManager* UIArmyPopupManager::CreateOn(engine::GameObject* building, bool isBarrack) {
  auto* part = building->AddComponent<UIArmyPopupManager>();
  // Must be set before AddBadges, which makes the second badge only for a barracks.
  part->isBarrack = isBarrack;
  AddBadges(part);
  return part;
}

void UIArmyPopupManager::AddBadges(UIArmyPopupManager* part) {
  engine::Transform* building = part->transform();
  part->popupFull = MakeBuildingBadge(building, "PopupFull", "Full", engine::Color(0.8f, 0.18f, 0.15f, 1));
  if (part->isBarrack)
    part->popupResearch = MakeBuildingBadge(building, "PopupTrain", "Train", engine::Color(0.13f, 0.4f, 0.16f, 1));
}

}  // namespace InGameUI
