// What the battle's preparation panel asks of the win-lose panels.
#pragma once

namespace Events {
class CollectStarEvent;
class WinLoseGameEndedEvent;
}  // namespace Events

namespace WarZone {

class UIWinLosePanelProvider {
 public:
  virtual ~UIWinLosePanelProvider() = default;
  virtual void GameEndedEventHandle(Events::WinLoseGameEndedEvent& event) = 0;
  virtual void StarEventHandle(Events::CollectStarEvent& event) = 0;
};

}  // namespace WarZone
