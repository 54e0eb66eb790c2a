/*
 * Decides at scene start whether the village's onboarding panel stays and at which step it
 * resumes. Construct has to run before Start, which relies on the providers and the removal flag
 * it sets. The saved step only tells whether the village part is still running; the resume point
 * itself comes from what the player owns, the barracks record first and then the deck.
 */
#include "game/onboarding/TutorialManagementInVillage.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/village/buildings/UIBuildProcessManager.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace Global::Tutorial {

void TutorialManagementInVillage::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                            InVillage::UIButtonActionManager* actionManager) {
  // A missing container or missing settings count as the switch being off.
  if (!gameDataContainer || !gameDataContainer->gameTestSettings || !gameDataContainer->gameTestSettings->Tutorial())
    RemovePanel();
  if (gameDataContainer) {
    _dynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    _soldierDataProvider = gameDataContainer->soldierDynamicDataProvider;
  }
  _actionManager = actionManager;
}

void TutorialManagementInVillage::RemovePanel() {
  // Set even without a panel, because Start reads this flag, not the panel, to know that it has
  // nothing to do.
  _panelRemoved = true;
  if (mainPanel) engine::GameObject::Destroy(mainPanel);
}

bool TutorialManagementInVillage::IsInBuildProcess(const Global::Data::BuildingContentDynamicData& data) {
  const std::string& date = data.commonContent.buildDate;
  if (date.empty()) return false;
  const std::optional<engine::DateTime> began = engine::DateTime::TryParseInvariant(date);
  if (!began) {
    engine::Debug::LogWarning("The onboarding cannot read the barracks' build date \"" + date +
                              "\"; it counts as not under construction");
    return false;
  }
  // Begun 4 s ago gives 4 and counts as under construction, begun 10 s ago gives 10 and does not;
  // a date ahead of now gives a negative number and so counts too.
  return (engine::DateTime::Now() - *began).TotalSeconds() < 10;
}

void TutorialManagementInVillage::Start() {
  // Gone with its panel: the switch was off.
  if (_panelRemoved || !tutorialDataProvider) return;
  const TutorialState* active =
      tutorialDataProvider->TutorialFinished() ? nullptr : tutorialDataProvider->GetActiveState();
  // Compares the step's authored number: 6 still resumes here, 7 removes the panel.
  // UpdateStateManuel below takes list positions instead, so the resume points fit a list whose
  // steps are numbered by position.
  if (!active || active->index > kLastVillageState) {
    RemovePanel();
    return;
  }
  Global::Data::BuildingContentPtr barracks;
  if (!_dynamicDataProvider || !_dynamicDataProvider->GetBuildingData(kBarracksId, barracks) || !barracks) {
    tutorialDataProvider->UpdateStateManuel(0);
    return;
  }
  // Ended before the step is set below, so whatever step that ending may move to is overwritten by
  // the one chosen here.
  if (IsInBuildProcess(*barracks)) FinishBarracksConstruction();
  Global::Data::SoldierDeck* deck = _soldierDataProvider ? _soldierDataProvider->SoldierDeck() : nullptr;
  // No provider, no deck and no soldier list all count as an empty deck.
  if (!deck || !deck->Soldiers() || deck->Soldiers()->empty()) {
    // Broadcast before the step is set: if a listener passes a step on the Deck panel's opening,
    // the next line still puts the position at 4.
    if (_actionManager) _actionManager->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Deck);
    tutorialDataProvider->UpdateStateManuel(4);
  } else {
    tutorialDataProvider->UpdateStateManuel(6);
  }
}

void TutorialManagementInVillage::FinishBarracksConstruction() {
  if (engine::Scene* s = scene()) {
    // A barracks without a build process is passed over and the search goes on. The first one that
    // has it is finished and ends the search, so the warning is reached only when none was found.
    for (InVillage::Buildings::VillageBuilding* building :
         s->FindObjectsOfType<InVillage::Buildings::VillageBuilding>()) {
      if (!building->buildingTypeData || building->buildingTypeData->id != kBarracksId) continue;
      if (auto* process = building->GetComponentInChildren<InVillage::Buildings::UIBuildProcessManager>(true)) {
        process->FinishBuildingProcessManuel();
        return;
      }
    }
  }
  engine::Debug::LogWarning("The onboarding finds no barracks building to finish; its construction runs on");
}

}  // namespace Global::Tutorial
