/*
 * Fills the shake settings from JSON, resolving the ease by its name; the asset reader is not
 * needed.
 */
#include "game/core/camera/CameraShakeData.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Core {

void CameraShakeData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  std::string easeName;
  engine::json::Read(json, "ease", easeName);
  // An empty name skips the parse, so the ease keeps its current value, Linear on a new object.
  if (!easeName.empty()) {
    auto parsed = engine::EnumParse<engine::tween::Ease>(easeName);
    if (!parsed) throw engine::ParseError("Field 'ease' names no ease: " + easeName);
    ease = *parsed;
  }
  engine::json::Read(json, "duration", duration);
  engine::json::Read(json, "strength", strength);
  engine::json::Read(json, "vibrato", vibrato);
  engine::json::Read(json, "randomness", randomness);
}

}  // namespace Core
