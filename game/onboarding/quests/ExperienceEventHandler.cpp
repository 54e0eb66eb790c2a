/*
 * While enabled, listens to the experience value and writes the level that LevelFor derives from
 * it. The level's own subscription only logs, so a new level does not feed back into the
 * experience.
 */
#include "game/onboarding/quests/ExperienceEventHandler.h"

#include <string>

#include "game/core/logging/LogSystem.h"
#include "game/data/static/LevelDataContainer.h"
#include "game/online/data/IntegerData.h"

namespace QuestSystem {

int32_t ExperienceEventHandler::LevelFor(const std::vector<int32_t>& thresholds, int32_t experience) {
  // Needs ascending thresholds, as the first larger one ends the search. With {10, 30, 60},
  // experience 29 gives 1, 30 gives 2 because an equal threshold counts as reached, and 60 gives
  // 3.
  for (size_t i = 0; i < thresholds.size(); ++i)
    if (thresholds[i] > experience) return static_cast<int32_t>(i);
  return static_cast<int32_t>(thresholds.size());
}

void ExperienceEventHandler::OnEnable() {
  if (_experienceData)
    _experienceUpdated = _experienceData->OnDataUpdated().Add([this](int32_t e) { ExperienceUpdateHandle(e); });
  if (_levelData) _levelUpdated = _levelData->OnDataUpdated().Add([this](int32_t l) { LevelUpdateHandle(l); });
}

void ExperienceEventHandler::OnDisable() {
  _experienceUpdated.Reset();
  _levelUpdated.Reset();
}

void ExperienceEventHandler::ExperienceUpdateHandle(int32_t experience) {
  Core::LogSystem::Log("Quest", "ExperienceUpdateHandle: " + std::to_string(experience));
  if (!_levelData || !_levelDataContainer) return;
  const int32_t level = LevelFor(_levelDataContainer->LevelByExperience, experience);
  // Most gains can stay inside one level; leaving here writes and logs the level only when it
  // changes.
  if (level == _levelData->Get()) return;
  _levelData->Set(level);
  Core::LogSystem::Log("Quest", "New level set: " + std::to_string(level));
}

void ExperienceEventHandler::LevelUpdateHandle(int32_t level) {
  Core::LogSystem::Log("Quest", "LevelUpdateHandle: " + std::to_string(level));
}

}  // namespace QuestSystem
