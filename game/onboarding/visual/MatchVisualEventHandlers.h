// Battle steps that wait for the battle-state event of the bus: one until a
// victory (holding listed objects shown or hidden meanwhile), one until any
// state arrives. Nothing in the battle publishes more than its start, so
// neither is placed in a scene.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace DynamicVisualEventSystem {

class MatchStartWaitVisualEventHandler : public BaseVisualEvent {
 public:
  bool isActive = false;
  std::vector<engine::GameObject*> uiObjects;

  void WarGameStateEventHandle(Events::InWarGameStateEvent& event);
  // Holds the listed objects in their state, once a frame while waiting.
  void ObjcetStateUpdate();

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;

 protected:
  bool WaitChecker() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _inWarGameStateEventHandler;
};

class MatchFinishVisualEventHandler : public BaseVisualEvent {
 public:
  void WarGameStateEventHandle(Events::InWarGameStateEvent& event);
  bool IsMatchFinish() const { return _isMatchFinishWaiter; }

  void OnStart() override;
  void OnUpdate() override {}
  void OnEnd() override;
  engine::Task<> OnWait() override;

 private:
  std::unique_ptr<Events::GenericEventHandler<Events::InWarGameStateEvent>> _inWarGameStateEventHandler;
  bool _isMatchFinishWaiter = false;
};

}  // namespace DynamicVisualEventSystem
