// The battle's in-war phase announcer. Nothing subscribes it to anything, so
// its handlers never run and the in-war state event is never sent; the scene
// may still call InWarInit.
#pragma once

#include "engine/core/Component.h"
#include "game/core/events/WarEvents.h"
#include "game/core/timers/LeftTime.h"

namespace engine::ui {
class Text;
}
namespace Core {
class TimerCounter;
}

namespace WarZone {

class InWarController final : public engine::MonoBehaviour {
 public:
  // On the start signal (IsStart false): InWarInit.
  void PrepareWarStatusEventHandle(Events::PrepareWarStatusEvent& e);
  // Publishes the in-war state event with Start.
  void InWarInit();
  void OnTimerFinish() {}
  void WarGameStateEventHandle(Events::InWarGameStateEvent&) {}
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent&) {}
  void VillageRequestHandler(Events::NextVillageRequestEvent&) {}

  // Never set.
  Core::LeftTime leftTime;
  engine::ui::Text* timerText = nullptr;

 private:
  Core::TimerCounter* _timerWarCounter = nullptr;
  bool _isWarGameStart = false;
};

}  // namespace WarZone
