// The battle's win-lose panels: once the battle has started, the game-ended
// event opens the win panel when a star was earned, else the lose panel.
// Before the start it opens nothing. Bound as the UIWinLosePanelProvider, so
// the preparation panel's surrender reaches it directly.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/panels/UIWinLosePanelProvider.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"

namespace WarZone {

class UIPanelController;

class UIWinLosePanelManagerBase : public engine::MonoBehaviour, public UIWinLosePanelProvider {
 public:
  void StarEventHandle(Events::CollectStarEvent& event) override = 0;
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent& event) override = 0;
  virtual void WarGameStateEventHandle(Events::InWarGameStateEvent& event) = 0;

  // Set on the scene.
  UIPanelController* _winPanel = nullptr;
  UIPanelController* _losePanel = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  bool _isWin = false;
  bool _isWarGameStart = false;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::CollectStarEvent>> _starEvent;
  std::unique_ptr<Events::GenericEventHandler<Events::WinLoseGameEndedEvent>> _gameEndedEvent;
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _warGameStateEvent;
};

class UIWinLosePanelManager final : public UIWinLosePanelManagerBase {
 public:
  void StarEventHandle(Events::CollectStarEvent& event) override;
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent& event) override;
  void WarGameStateEventHandle(Events::InWarGameStateEvent& event) override;

  bool IsWin() const { return _isWin; }
  bool IsWarGameStart() const { return _isWarGameStart; }
};

}  // namespace WarZone
