// The quest contract: an ordered list of goals over one scalar value, each
// goal with its rewards, and the event raised when the value changes.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/onboarding/quests/QuestRewards.h"

namespace QuestSystem {

// One goal: the value that completes it and what it pays.
template <class T>
struct QuestRewardData {
  T QuestGoal{};
  std::vector<QuestRewardBase*> Rewards;
};

template <class T>
class IQuest {
 public:
  virtual ~IQuest() = default;
  // Raised with (active goal, the value the change carried, whether the
  // active goal is completed).
  virtual engine::Event<T, T, bool>& OnQuestDataUpdated() = 0;
  // (active goal, current value, active goal completed): the goal itself,
  // not what remains to it.
  virtual std::tuple<T, T, bool> GetRemainingAndCurrentValue() const = 0;
  // (title, description).
  virtual std::pair<std::string, std::string> GetUIVariables() const = 0;
  virtual int GetID() const = 0;
  // The active goal's rewards; null when every goal is completed.
  virtual const std::vector<QuestRewardBase*>* GetReward() const = 0;
  // Claims every unclaimed reward of the first completed goal that has one:
  // (whether one of them was claimed before, that goal); (false, an empty
  // goal) when nothing waits.
  virtual std::pair<bool, QuestRewardData<T>> CollectReward() = 0;
  // (nothing waits to be collected, the goal that waits or an empty one).
  virtual std::pair<bool, QuestRewardData<T>> CheckReadyToCollect() const = 0;
};

}  // namespace QuestSystem
