// The animation state of an object: its controller, parameters and current
// state name. Nothing is animated; game code sets and tests read the state.
//
// Triggers: SetTrigger keeps a trigger set until ConsumeTrigger/ResetTrigger,
// or until the frame after the one it was set in is over (set in frame N, or
// between frames N and N+1: GetTrigger is true through frame N+1 and false
// from frame N+2 on). There are no transitions to consume them otherwise.
// Unknown parameters read as false / 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/RuntimeAnimatorController.h"

namespace engine {

class Animator : public MonoBehaviour {
 public:
  float speed = 1;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Assigning a controller (or an override controller) starts from no state.
  void setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  // A plain controller by name; an empty name clears it.
  void setRuntimeAnimatorController(const std::string& name);

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool GetTrigger(const std::string& name) const;
  // Reads and clears a trigger in one step.
  bool ConsumeTrigger(const std::string& name);

  void Play(const std::string& stateName) { state_ = stateName; }
  const std::string& currentStateName() const { return state_; }

 private:
  std::shared_ptr<RuntimeAnimatorController> controller_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_map<std::string, int64_t> triggers_;  // name -> frame it was set in
  std::string state_;
};

}  // namespace engine
