// What a quest goal pays. Experience is the only kind with a reward class;
// a claimed reward keeps a device preference under its asset's name (1:
// claimed), so two rewards of one name share one flag.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/platform/Assets.h"

namespace DataSystem {
class IntegerData;
}

namespace QuestSystem {

enum class QuestType : int32_t { NONE = 0, Experience = 1, Gem = 2, Gold = 3 };

class IQuestReward {
 public:
  virtual ~IQuestReward() = default;
  virtual void Claim() = 0;
  virtual bool GetClaimed() const = 0;
  // (label, amount, kind), as the panel shows it.
  virtual std::tuple<std::string, std::string, QuestType> GetUIVariables() const = 0;
};

class QuestRewardBase : public engine::ScriptableObject, public IQuestReward {};

class QuestExpReward final : public QuestRewardBase {
 public:
  std::string PrefID() const { return name(); }

  // Once only: the flag is set and written before the experience grows, so
  // a claim can never pay twice, whatever happens after the flag.
  void Claim() override;
  bool GetClaimed() const override;
  // ("Exp", the amount, Experience).
  std::tuple<std::string, std::string, QuestType> GetUIVariables() const override;

  // "_rewardExperience" (a number) and "_experienceData" (a value's path).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  int32_t _rewardExperience = 0;
  DataSystem::IntegerData* _experienceData = nullptr;
};

}  // namespace QuestSystem
