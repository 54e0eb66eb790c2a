/*
 * Pays experience for a completed goal and remembers the payment in the device preferences. The
 * claimed state is read from there on each query and not cached in the object, so quests and their
 * panel see a claim at once.
 */
#include "game/onboarding/quests/QuestRewards.h"

#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/data/IntegerData.h"

namespace QuestSystem {

void QuestExpReward::Claim() {
  if (GetClaimed()) return;
  engine::PlayerPrefs::SetInt(PrefID(), 1);
  engine::PlayerPrefs::Save();
  if (_experienceData) _experienceData->Increase(_rewardExperience);
  Core::LogSystem::Log("Quest", PrefID() + " Claimed: " + std::to_string(_rewardExperience));
}

// A preference that was never written reads as 0, so a new reward starts unclaimed.
bool QuestExpReward::GetClaimed() const { return engine::PlayerPrefs::GetInt(PrefID(), 0) == 1; }

std::tuple<std::string, std::string, QuestType> QuestExpReward::GetUIVariables() const {
  return {"Exp", std::to_string(_rewardExperience), QuestType::Experience};
}

void QuestExpReward::Read(const engine::Json& json, engine::AssetReader& reader) {
  engine::json::Read(json, "_rewardExperience", _rewardExperience);
  if (auto it = json.find("_experienceData"); it != json.end())
    _experienceData = reader.Ref<DataSystem::IntegerData>(*it);
}

}  // namespace QuestSystem
