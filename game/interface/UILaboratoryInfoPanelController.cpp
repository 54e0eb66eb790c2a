/*
 * Turns the army hub's laboratory news into what the research area shows: the running research
 * with its picture, name and time, or the line for when none runs. Construct subscribes, a started
 * or continued research fills and shows the area, timer news replaces just the time, and the end
 * swaps back. Nothing here asks for the current state, so Construct must run before the first of
 * these events.
 */
#include "game/interface/UILaboratoryInfoPanelController.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/timers/DurationText.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InGameUI {

void UILaboratoryInfoPanelController::Construct(InVillage::UIArmyActionManager* armyActionManager) {
  _armyActionManager = armyActionManager;
  _subscriptions.clear();
  auto start = [this](const InVillage::UILaboratorySoldierCreateData& data) {
    OnLaboratorySoldierResearchStartHandler(data);
  };
  _subscriptions.push_back(armyActionManager->OnLaboratorySoldierResearchStart.Add(start));
  // A research that goes on fills the area the same way as a new one, so both events share one
  // handler.
  _subscriptions.push_back(armyActionManager->OnLaboratorySoldierResearchContinue.Add(start));
  _subscriptions.push_back(armyActionManager->OnLaboratoryResearchInfoPanelTimer.Add(
      [this](const std::string& timer) { OnLaboratoryResearchInfoPanelTimerHandler(timer); }));
  _subscriptions.push_back(armyActionManager->OnLaboratoryResearchDone.Add(
      [this](Global::Data::BarracksSoldier soldier) { OnLaboratoryResearchDoneHandler(soldier); }));
}

void UILaboratoryInfoPanelController::OnLaboratorySoldierResearchStartHandler(
    const InVillage::UILaboratorySoldierCreateData& data) {
  if (soldierImage) soldierImage->sprite = data.soldierSprite;
  // An Archer at level 2 reads "Archer (2. level)".
  if (researcherSoldierText)
    researcherSoldierText->text =
        engine::EnumName(data.barackSoldier) + " (" + std::to_string(data.soldierLevel) + ". level)";
  // Shows the research time from the data until the first timer news overwrites it.
  if (timerText) timerText->text = Core::IntExtensions::ConvertToStaticBuildingDate(data.laboratoryResearchTime);
  if (resourcesPanel) resourcesPanel->SetActive(true);
  if (subTextObject) subTextObject->SetActive(false);
}

void UILaboratoryInfoPanelController::OnLaboratoryResearchInfoPanelTimerHandler(const std::string& timer) {
  if (timerText) timerText->text = timer;
}

void UILaboratoryInfoPanelController::OnLaboratoryResearchDoneHandler(Global::Data::BarracksSoldier /*soldier*/) {
  if (resourcesPanel) resourcesPanel->SetActive(false);
  if (subTextObject) subTextObject->SetActive(true);
}

}  // namespace InGameUI
