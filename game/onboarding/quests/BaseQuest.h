// The quest assets. BaseQuestScriptable holds the goals and walks them,
// BaseQuestDataHandler follows its scalar value while the asset is enabled,
// BaseQuest answers the contract; the three bases say when a goal is met
// (a number once the value reaches it, a character when it equals it).
//
// An asset reads "Title", "Description", "_dataType" (the value's path) and
// "_questGoal": [{"QuestGoal": number (a character as its code unit),
// "Rewards": [reward paths]}], the goals in the order they are tested.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/online/data/BaseDataScriptable.h"
#include "game/onboarding/quests/IQuest.h"

namespace QuestSystem {

namespace detail {
int NextQuestID();
void LogQuest(const std::string& message);
// The goals' JSON: the goal values as numbers, the rewards as references.
void ReadGoals(const engine::Json& json, engine::AssetReader& reader, std::vector<double>& goals,
               std::vector<std::vector<QuestRewardBase*>>& rewards);
void ReadTexts(const engine::Json& json, std::string& title, std::string& description);
std::string GoalText(int32_t goal);
std::string GoalText(float goal);
std::string GoalText(char16_t goal);
}  // namespace detail

template <class T>
class BaseQuestScriptable : public engine::ScriptableObject, public IQuest<T> {
 public:
  struct ActiveQuest {
    T activeQuest{};
    bool doneAllQuests = false;
    QuestRewardData<T> reward;
  };

  engine::Event<T, T, bool>& OnQuestDataUpdated() override { return onQuestDataUpdated_; }

  std::pair<bool, QuestRewardData<T>> CheckReadyToCollect() const override {
    auto [goal, allClaimed] = GetUnclaimedQuest();
    return {allClaimed, goal};
  }
  virtual bool CheckIsCompleted(T variable) const = 0;

  std::pair<bool, QuestRewardData<T>> CollectReward() override {
    auto [goal, allClaimed] = GetUnclaimedQuest();
    if (allClaimed) return {false, QuestRewardData<T>{}};
    return {CollectInArrayRewards(goal.Rewards), goal};
  }

  // The first goal not completed; (the last goal, true, an empty goal) when
  // all are, (the default, true, an empty goal) without goals.
  ActiveQuest GetActiveQuest() const {
    for (const QuestRewardData<T>& goal : _questGoal)
      if (!CheckIsCompleted(goal.QuestGoal)) return {goal.QuestGoal, false, goal};
    if (_questGoal.empty()) return {T{}, true, {}};
    return {_questGoal.back().QuestGoal, true, {}};
  }

  // (the first completed goal with an unclaimed reward, false), or (an empty
  // goal, true) when none waits.
  std::pair<QuestRewardData<T>, bool> GetUnclaimedQuest() const {
    for (const QuestRewardData<T>& goal : _questGoal) {
      if (!CheckIsCompleted(goal.QuestGoal)) continue;
      detail::LogQuest("quest completed " + detail::GoalText(goal.QuestGoal));
      for (const QuestRewardBase* reward : goal.Rewards) {
        if (reward && !reward->GetClaimed()) {
          detail::LogQuest("quest get claimed " + detail::GoalText(goal.QuestGoal));
          return {goal, false};
        }
      }
    }
    detail::LogQuest("all reward claimed !!!!!");
    return {QuestRewardData<T>{}, true};
  }

  // True when one of the rewards had been claimed before.
  static bool CollectInArrayRewards(const std::vector<QuestRewardBase*>& rewards) {
    bool anyClaimed = false;
    for (QuestRewardBase* reward : rewards) {
      if (!reward) continue;
      if (reward->GetClaimed())
        anyClaimed = true;
      else
        reward->Claim();
    }
    return anyClaimed;
  }

  void Read(const engine::Json& json, engine::AssetReader& reader) override {
    detail::ReadTexts(json, Title, Description);
    std::vector<double> goals;
    std::vector<std::vector<QuestRewardBase*>> rewards;
    detail::ReadGoals(json, reader, goals, rewards);
    _questGoal.clear();
    for (size_t i = 0; i < goals.size(); ++i) _questGoal.push_back({static_cast<T>(goals[i]), rewards[i]});
  }

  std::string Title;
  std::string Description;
  std::vector<QuestRewardData<T>> _questGoal;

 protected:
  engine::Event<T, T, bool> onQuestDataUpdated_;
};

template <class T>
class BaseQuestDataHandler : public BaseQuestScriptable<T> {
 public:
  // Follows `value` (the subscription moves with it while enabled).
  void SetDataType(DataSystem::BaseDataScriptable<T>* value) {
    _dataType = value;
    if (_enabled) Subscribe();
  }
  DataSystem::BaseDataScriptable<T>* DataType() const { return _dataType; }

  void OnEnable() override {
    _enabled = true;
    Subscribe();
  }
  void OnDisable() override {
    _enabled = false;
    _dataUpdated.Reset();
  }

  void Read(const engine::Json& json, engine::AssetReader& reader) override {
    BaseQuestScriptable<T>::Read(json, reader);
    if (auto it = json.find("_dataType"); it != json.end())
      _dataType = reader.template Ref<DataSystem::BaseDataScriptable<T>>(*it);
  }

 protected:
  T CurrentValue() const { return _dataType ? _dataType->Get() : T{}; }

  // The event's second argument is the changed value; completion is read
  // from the value itself.
  void OnDataUpdated(T dataValue) {
    if (this->onQuestDataUpdated_.empty()) return;
    const T goal = this->GetActiveQuest().activeQuest;
    this->onQuestDataUpdated_.Invoke(goal, dataValue, this->CheckIsCompleted(goal));
  }

 private:
  void Subscribe() {
    _dataUpdated.Reset();
    if (_dataType) _dataUpdated = _dataType->OnDataUpdated().Add([this](T value) { OnDataUpdated(value); });
  }

  DataSystem::BaseDataScriptable<T>* _dataType = nullptr;
  engine::Subscription _dataUpdated;
  bool _enabled = false;
};

template <class T>
class BaseQuest : public BaseQuestDataHandler<T> {
 public:
  std::pair<std::string, std::string> GetUIVariables() const override { return {this->Title, this->Description}; }
  std::tuple<T, T, bool> GetRemainingAndCurrentValue() const override {
    const T goal = this->GetActiveQuest().activeQuest;
    return {goal, this->CurrentValue(), this->CheckIsCompleted(goal)};
  }
  int GetID() const override { return _id; }
  const std::vector<QuestRewardBase*>* GetReward() const override {
    for (const QuestRewardData<T>& goal : this->_questGoal)
      if (!this->CheckIsCompleted(goal.QuestGoal)) return &goal.Rewards;
    return nullptr;
  }

 private:
  int _id = detail::NextQuestID();
};

class IntegerQuestBase : public BaseQuest<int32_t> {
 public:
  bool CheckIsCompleted(int32_t variable) const override { return CurrentValue() >= variable; }
};
class FloatQuestBase : public BaseQuest<float> {
 public:
  bool CheckIsCompleted(float variable) const override { return CurrentValue() >= variable; }
};
class CharQuestBase : public BaseQuest<char16_t> {
 public:
  bool CheckIsCompleted(char16_t variable) const override { return CurrentValue() == variable; }
};

class IntegerQuest final : public IntegerQuestBase {};
class FloatQuest final : public FloatQuestBase {};
class CharQuest final : public CharQuestBase {};

}  // namespace QuestSystem
