#include "game/battle/panels/UIWinLosePanelManager.h"

namespace WarZone {

void UIWinLosePanelManager::GameEndedEventHandle(Events::WinLoseGameEndedEvent&) {}

void UIWinLosePanelManager::StarEventHandle(Events::CollectStarEvent&) {}

}  // namespace WarZone
