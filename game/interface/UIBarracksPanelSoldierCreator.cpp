#include "game/interface/UIBarracksPanelSoldierCreator.h"

namespace InGameUI {

bool UIBarracksPanelSoldierCreator::CapacityIsFull() const { return true; }

bool UIBarracksPanelSoldierCreator::IsTrainingSoldier() const { return false; }

}  // namespace InGameUI
