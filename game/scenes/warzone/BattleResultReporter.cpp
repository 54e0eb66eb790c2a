/*
 * Passes each state the finish controller announces to the RunReporter found at that moment, and
 * drops it when there is none.
 */
#include "game/scenes/warzone/BattleResultReporter.h"

#include "game/battle/flow/WarZoneFinishController.h"
#include "game/scenes/RunReporter.h"

namespace Scenes {

void BattleResultReporter::Construct(WarZone::WarZoneFinishController* finishController) {
  _stateChanged = finishController->AddOnGameStateChangedAction([](WarZone::WarGameState state) {
    if (RunReporter* reporter = RunReporter::Find()) reporter->ReportBattle(state);
  });
}

}  // namespace Scenes
