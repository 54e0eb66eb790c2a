// The animation state of an object: its controller, parameters and current
// state. Nothing is animated; game code sets and tests read the state.
//
// Parameters are kept by name hash (`StringToHash`); the name forms hash the
// name and so read and write the same values as the hash forms.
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

  // A stable 32-bit hash of the name (FNV-1a), the same in every run, so
  // ids computed once at start-up stay valid.
  static int StringToHash(const std::string& name);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Assigning a controller (or an override controller) starts from no state.
  void setRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
  // A plain controller by name; an empty name clears it.
  void setRuntimeAnimatorController(const std::string& name);

  void SetBool(int id, bool value) { bools_[id] = value; }
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value) { ints_[id] = value; }
  void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }

  void SetTrigger(int id);
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { triggers_.erase(id); }
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const;
  bool GetTrigger(const std::string& name) const { return GetTrigger(StringToHash(name)); }
  // Reads and clears a trigger in one step.
  bool ConsumeTrigger(int id);
  bool ConsumeTrigger(const std::string& name) { return ConsumeTrigger(StringToHash(name)); }

  // Plays a state on a layer from a normalised time (0 = its start). A layer
  // below 0 means the first layer; a time below 0 keeps the time the layer
  // had. Each layer has its own current state.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1);
  // By hash: the name is known when some code hashed it with StringToHash,
  // else currentStateName() is empty while currentStateHash() still tells.
  void Play(int stateHash, int layer = -1, float normalizedTime = -1);
  const std::string& currentStateName(int layer = 0) const;
  int currentStateHash(int layer = 0) const;
  float currentNormalizedTime(int layer = 0) const;

 private:
  struct LayerState {
    std::string name;
    int hash = 0;
    float normalizedTime = 0;
  };
  void PlayOn(int layer, std::string name, int hash, float normalizedTime);
  const LayerState* Layer(int layer) const;

  std::shared_ptr<RuntimeAnimatorController> controller_;
  std::unordered_map<int, bool> bools_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, int> ints_;
  std::unordered_map<int, int64_t> triggers_;  // id -> frame it was set in
  std::unordered_map<int, LayerState> layers_;
};

}  // namespace engine
