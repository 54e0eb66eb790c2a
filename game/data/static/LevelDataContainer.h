// The player levels: ascending experience thresholds. The player's level is
// the number of thresholds the experience has reached (the quest system
// counts them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/Assets.h"

namespace Global::Data {

class LevelDataContainer final : public engine::ScriptableObject {
 public:
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<int32_t> LevelByExperience;
};

}  // namespace Global::Data
