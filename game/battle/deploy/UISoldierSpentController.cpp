/*
 * Gathers a count per soldier kind while the battle runs and turns the counts into rows when it
 * ends. Both event handlers exist only between enable and disable, so a soldier sent while this is
 * disabled is not counted. The counts themselves stay through a disable.
 */
#include "game/battle/deploy/UISoldierSpentController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/deploy/UISoldierSpentAreaController.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

void UISoldierSpentController::OnEnable() {
  _gameEndedEventHandler = std::make_unique<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>>(
      [this](Events::WinLoseGameEndedEvent& e) { GameEndedEventHandle(e); });
  _soldierSpentEventHandler = std::make_unique<Events::GenericEventHandler<Events::InWarSendSoldierEvent>>(
      [this](Events::InWarSendSoldierEvent& e) { SpentSoldier(e); });
}

void UISoldierSpentController::Start() {
  if (panelSoldierSpent) panelSoldierSpent->SetActive(false);
}

void UISoldierSpentController::OnDisable() {
  _gameEndedEventHandler.reset();
  _soldierSpentEventHandler.reset();
}

// A kind not yet in the map starts at 0, so its first soldier makes 1 and its third makes 3.
void UISoldierSpentController::SpentSoldier(Events::InWarSendSoldierEvent& e) { ++_spentSoldiers[e.BarracksSoldier()]; }

void UISoldierSpentController::GameEndedEventHandle(Events::WinLoseGameEndedEvent&) {
  // The rows are built before the panel is shown, so it opens already filled.
  GeneratesAllAreas();
  if (panelSoldierSpent) panelSoldierSpent->SetActive(true);
}

void UISoldierSpentController::GeneratesAllAreas() {
  // The map walks its kinds in ascending order.
  for (const auto& [kind, count] : _spentSoldiers) {
    // Each call adds new rows and removes none, so it is meant to run once per battle.
    engine::GameObject* row = engine::Instantiate(soldierSpentAreaPrefab, spentAreaContainer);
    // A kind without type data passes nullptr, which InitSpentArea accepts: the row then shows its
    // count with the template's picture.
    if (auto* area = row->GetComponent<UISoldierSpentAreaController>())
      area->InitSpentArea(count, GetSoldierTypeData(kind));
  }
}

Global::Data::SoldierTypeData* UISoldierSpentController::GetSoldierTypeData(Global::Data::BarracksSoldier kind) const {
  for (Global::Data::SoldierTypeData* data : soldierTypeData)
    if (data && data->Type() == kind) return data;
  return nullptr;
}

}  // namespace WarZone
