/*
 * Turns three battle events into one choice of panel. The base class holds the event handlers
 * while enabled and passes each event to a virtual method; the final class notes the star and the
 * start in flags that its methods only ever set, and reads both when the game ends.
 */
#include "game/battle/panels/UIWinLosePanelManager.h"

#include "game/battle/panels/UIPanelController.h"

namespace WarZone {

void UIWinLosePanelManagerBase::OnEnable() {
  _starEvent = std::make_unique<Events::GenericEventHandler<Events::CollectStarEvent>>(
      [this](Events::CollectStarEvent& e) { StarEventHandle(e); });
  _gameEndedEvent = std::make_unique<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>>(
      [this](Events::WinLoseGameEndedEvent& e) { GameEndedEventHandle(e); });
  _warGameStateEvent = std::make_unique<Events::GenericEventHandler<Events::InWarGameStateEvent>>(
      [this](Events::InWarGameStateEvent& e) { WarGameStateEventHandle(e); });
}

void UIWinLosePanelManagerBase::OnDisable() {
  _starEvent.reset();
  _gameEndedEvent.reset();
  _warGameStateEvent.reset();
}

void UIWinLosePanelManager::StarEventHandle(Events::CollectStarEvent&) { _isWin = true; }

void UIWinLosePanelManager::WarGameStateEventHandle(Events::InWarGameStateEvent& event) {
  // An event that reports no start changes nothing, so a started battle stays started.
  if (event.IsWarGameStart()) _isWarGameStart = true;
}

void UIWinLosePanelManager::GameEndedEventHandle(Events::WinLoseGameEndedEvent&) {
  // Surrender calls this method without going through the bus, so the start check belongs here.
  if (!_isWarGameStart) return;
  UIPanelController* panel = _isWin ? _winPanel : _losePanel;
  if (panel) panel->PanelActivator();
}

}  // namespace WarZone
