// The unit of the visual-event tutorial: a scene component with a fixed life
// of start, an optional delay, a wait and an end. Concrete steps override the
// hooks; OnPlay runs them in order and is the same for every step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace DynamicVisualEventSystem {

enum class BaseVisualEventState : int32_t { NONE = 0, Start = 1, Wait = 2, Update = 3, End = 4 };

class IVisualEventHandler {
 public:
  virtual ~IVisualEventHandler() = default;
  virtual engine::Task<> OnPlay() = 0;
  virtual engine::Task<> OnWait() = 0;
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnEnd() = 0;
};

// A pass flag shared by steps: one step (or a checker) sets it, and a later
// step that reads it is skipped while it is set. Never reset by the engine.
class StatePassChecker : public engine::MonoBehaviour {
 public:
  bool PassState = false;
};

class BaseVisualEvent : public engine::MonoBehaviour, public IVisualEventHandler {
 public:
  StatePassChecker* statePassCheckerWrite = nullptr;
  // When set and passed at play time, the step is skipped (only OnEnd runs).
  StatePassChecker* statePassCheckerRead = nullptr;
  float DelayTime = 0.0f;
  BaseVisualEventState baseVisualEventState = BaseVisualEventState::NONE;
  // The ids that hold the default wait.
  std::vector<int32_t> waiterList;

  // Completes when the step has ended or was skipped; fails with the first
  // exception of a hook. Its waits end with the component.
  engine::Task<> OnPlay() final;
  // The default wait: checks WaitChecker once a frame, in the Tasks phase,
  // and ends at the first check that answers false.
  engine::Task<> OnWait() override;

  void AddID(int32_t waiterID);
  void RemoveID(int32_t waiterID);

  // True while a play of this step has not returned (its skip included), so
  // that the step list does not start it again from inside its own end.
  bool IsPlaying() const { return playing_ > 0; }

 protected:
  // True while waiterList holds an id; overriders use it as a per-frame hook.
  virtual bool WaitChecker();

 private:
  struct PlayingScope;
  int playing_ = 0;
};

}  // namespace DynamicVisualEventSystem
