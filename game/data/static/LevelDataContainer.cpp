/*
 * Loads the experience thresholds as given; their ascending order must come from the data.
 */
#include "game/data/static/LevelDataContainer.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void LevelDataContainer::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "LevelByExperience", LevelByExperience);
}

}  // namespace Global::Data
