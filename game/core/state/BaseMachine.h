// A state machine as a data asset. The state manager initialises each one
// once at start-up; when the engine unloads (disables) the asset, the machine
// ends its subscriptions.
#pragma once

#include <any>
#include <vector>

#include "engine/platform/Assets.h"

namespace Core {

using MachineArguments = std::vector<std::any>;

class BaseMachine : public engine::ScriptableObject {
 public:
  virtual void Initialize(const MachineArguments& args) = 0;

  void OnDisable() override { UnSubscribe(); }

 protected:
  virtual void Subscribe(const MachineArguments& args) = 0;
  virtual void UnSubscribe() = 0;
};

}  // namespace Core
