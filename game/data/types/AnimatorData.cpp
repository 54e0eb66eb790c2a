/*
 * Loads a list of animator override names and picks one by level, using list position alone.
 * Levels past the end share the last entry, so a short list can serve a longer level range.
 */
#include "game/data/types/AnimatorData.h"

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

void AnimatorModel::FromJson(const engine::Json& json) {
  engine::json::Read(json, "Level", Level);
  engine::json::Read(json, "Animator", Animator);
}

const std::string& AnimatorData::GetAnimatorByLevel(int level) const {
  if (_models.empty()) throw engine::LookupError("Animator data '" + name() + "' has no models");
  // Relies on the empty check above, because back() on an empty vector is undefined. With 3
  // models, level 7 gives the third.
  if (level > static_cast<int>(_models.size())) return _models.back().Animator;
  if (level < 1)
    throw engine::LookupError("Animator data '" + name() + "' has no model for level " + std::to_string(level));
  return _models[static_cast<size_t>(level - 1)].Animator;
}

void AnimatorData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "_models", _models);
}

}  // namespace Global::Data
