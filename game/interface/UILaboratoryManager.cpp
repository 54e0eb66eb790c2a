/*
 * Keeps two badges over a laboratory and, once it is built, shows one of them, chosen by whether a
 * research runs. Loading, the end of construction and the research events all lead to UpdatePopup,
 * which ignores what the event carried and asks the panel manager, so the saved record has to be
 * changed before the refresh runs. While the building is under construction a single listener
 * waits for its end instead, and LateUpdate moves the badges with the building.
 */
#include "game/interface/UILaboratoryManager.h"

#include "engine/core/GameObject.h"
#include "game/interface/UIBuildingBadge.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InGameUI {

void UILaboratoryManager::Construct(UILaboratoryPanelManager* uiLaboratoryPanelManager,
                                    InVillage::UIArmyActionManager* armyActionManager) {
  _uiLaboratoryPanelManager = uiLaboratoryPanelManager;
  _armyActionManager = armyActionManager;
  _subscriptions.clear();
  if (!_armyActionManager) return;
  _subscriptions.push_back(_armyActionManager->OnLaboratorySoldierButtonClick.Add(
      [this](const InVillage::UILaboratorySoldierCreateData&) { UpdatePopup(); }));
  _subscriptions.push_back(
      _armyActionManager->OnLaboratoryResearchDone.Add([this](Global::Data::BarracksSoldier) { UpdatePopup(); }));
}

void UILaboratoryManager::OnDisable() {
  _subscriptions.clear();
  // An empty _buildEnd is what lets ListenForConstructionEnd subscribe again later.
  _buildEnd.Reset();
}

void UILaboratoryManager::BuildInitialize(engine::Vector2Int) {
  Show(researchPanel, false);
  Show(researchingPanel, false);
}

void UILaboratoryManager::LoadInitialize(engine::Vector2Int) {
  if (!SharedData()) return;
  if (SharedData()->IsInBuildProcess()) {
    ListenForConstructionEnd();
    return;
  }
  // A built laboratory shows its state from the start (a research that goes
  // on after a restart included), not only after the next news.
  UpdatePopup();
}

void UILaboratoryManager::OnCompleteBuild() {
  if (!SharedData()) return;
  if (!SharedData()->IsInBuildProcess()) {
    UpdatePopup();
    return;
  }
  ListenForConstructionEnd();
}

void UILaboratoryManager::ListenForConstructionEnd() {
  // Loading and placement can both get here; the check keeps a second call from adding a second
  // listener.
  if (!_buildEnd)
    _buildEnd = SharedData()->EventData.OnCompleteBuildProcess.Add([this] { OnCompleteBuildProcessHandler(); });
}

bool UILaboratoryManager::IsResearching() const {
  // Without a panel manager no research counts as running, so the "Research" badge is the one
  // shown.
  return _uiLaboratoryPanelManager && _uiLaboratoryPanelManager->LaboratoryIsResearching();
}

void UILaboratoryManager::UpdatePopup() {
  const bool researching = IsResearching();
  Show(researchingPanel, researching);
  Show(researchPanel, !researching);
}

void UILaboratoryManager::Show(engine::GameObject* popup, bool shown) {
  if (!popup) return;
  ShowOverlayPanel(popup, shown);
  if (!shown) return;
  auto& last = popup == researchPanel ? _researchPanelAt : _researchingPanelAt;
  // The remembered position is dropped so that a badge shown again is placed without regard to
  // where it last stood.
  last.reset();
  FollowBuilding(popup, transform(), screenOffsetY, last);
}

void UILaboratoryManager::LateUpdate() {
  FollowBuilding(researchPanel, transform(), screenOffsetY, _researchPanelAt);
  FollowBuilding(researchingPanel, transform(), screenOffsetY, _researchingPanelAt);
}

UILaboratoryManager* UILaboratoryManager::CreateOn(engine::GameObject* building) {
  auto* part = building->AddComponent<UILaboratoryManager>();
  AddBadges(part);
  return part;
}

void UILaboratoryManager::AddBadges(UILaboratoryManager* part) {
  engine::Transform* building = part->transform();
  part->researchPanel = MakeBuildingBadge(building, "PopupResearch", "Research", engine::Color(0.2f, 0.35f, 0.7f, 1));
  part->researchingPanel =
      MakeBuildingBadge(building, "PopupResearching", "Researching", engine::Color(0.9f, 0.75f, 0.3f, 1));
}

}  // namespace InGameUI
