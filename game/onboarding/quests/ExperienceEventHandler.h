// Turns the experience value into the player's level: the level is the
// index of the first threshold above the experience (all of them when none
// is), set on the level value whenever it differs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace DataSystem {
class IntegerData;
}
namespace Global::Data {
class LevelDataContainer;
}

namespace QuestSystem {

class ExperienceEventHandler final : public engine::MonoBehaviour {
 public:
  static int32_t LevelFor(const std::vector<int32_t>& thresholds, int32_t experience);

  DataSystem::IntegerData* _experienceData = nullptr;
  DataSystem::IntegerData* _levelData = nullptr;
  Global::Data::LevelDataContainer* _levelDataContainer = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ExperienceUpdateHandle(int32_t experience);
  void LevelUpdateHandle(int32_t level);

  engine::Subscription _experienceUpdated;
  engine::Subscription _levelUpdated;
};

}  // namespace QuestSystem
