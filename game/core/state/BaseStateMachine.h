// A state machine over the values of an enumeration. Initialize binds the
// i-th value (ascending) to the i-th entry of StateList: the position decides,
// a state's own key is not consulted. ChangeState exits the current state and
// enters the given one, even when it is the same.
//
// A value with no state (the list was too short): ChangeState has already
// exited the old state, so the machine is left without a current state and a
// console warning names the value.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "game/core/state/BaseMachine.h"
#include "game/core/state/BaseState.h"

namespace Core {

template <engine::ReflectedEnum T>
class BaseStateMachine : public BaseMachine {
 public:
  void Initialize(const MachineArguments& /*args*/) override {
    statesDictionary_.clear();
    std::vector<T> values = engine::EnumValues<T>();
    std::stable_sort(values.begin(), values.end());
    for (size_t i = 0; i < values.size() && i < StateList.size(); ++i)
      if (StateList[i]) statesDictionary_[values[i]] = StateList[i];
    Subscribe({});
  }

  virtual void ChangeState(T state) {
    if (currentState_) currentState_->ExitState();
    auto it = statesDictionary_.find(state);
    if (it == statesDictionary_.end()) {
      currentState_ = nullptr;
      engine::Debug::LogWarning("State machine '" + name() + "' has no state for " + engine::EnumName(state), this);
      return;
    }
    currentState_ = it->second;
    currentState_->EnterState();
  }

  void Read(const engine::Json& json, engine::AssetReader& reader) override {
    if (auto it = json.find("StateList"); it != json.end()) StateList = reader.RefList<BaseState<T>>(*it);
  }

  const std::map<T, BaseState<T>*>& StatesDictionary() const { return statesDictionary_; }
  // The state entered last; nullptr before the first change.
  BaseState<T>* CurrentState() const { return currentState_; }

  std::vector<BaseState<T>*> StateList;

 private:
  std::map<T, BaseState<T>*> statesDictionary_;
  BaseState<T>* currentState_ = nullptr;
};

}  // namespace Core
