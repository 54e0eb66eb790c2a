// One tutorial step: plays its child steps one after another in its wait,
// announcing the start and the finish of the run to every listener.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/onboarding/visual/BaseVisualEvent.h"

namespace DynamicVisualEventSystem {

class DynamicVisualEventManager : public BaseVisualEvent {
 public:
  // Process-wide: every manager of every scene raises them.
  static engine::Event<DynamicVisualEventManager*>& StartVisualEvent();
  static engine::Event<DynamicVisualEventManager*>& FinishVisualEvent();

  // Played in order; empty entries are skipped.
  std::vector<BaseVisualEvent*> VisualEvents;
  // Bound by the scene.
  engine::Event<> OnPlayEvent;
  engine::Event<> OnUpdateEvent;
  engine::Event<> OnEndEvent;

  // Starts OnPlay without awaiting it; a failure is logged.
  void VisualManagerPlay();
  // Plays the children; a failing child stops the run.
  engine::Task<> RunActions();

  void OnStart() override;
  void OnUpdate() override;
  void OnEnd() override;
  engine::Task<> OnWait() override;
};

}  // namespace DynamicVisualEventSystem
