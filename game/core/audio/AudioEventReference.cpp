/*
 * Turns the asset's GUID text into its event id, assigning it only after parsing succeeds, so a
 * failed read leaves the previous id in place.
 */
#include "game/core/audio/AudioEventReference.h"

#include <optional>
#include <string>

#include "engine/platform/Json.h"

namespace Core {

void AudioEventReference::Read(const engine::Json& json, engine::AssetReader& /*reader*/) {
  std::string text;
  engine::json::ReadRequired(json, "eventRef", text);
  std::optional<engine::audio::Guid> id = engine::audio::Guid::TryParse(text);
  if (!id) throw engine::json::FieldError("eventRef", "must be a GUID, not '" + text + "'");
  eventRef = *id;
}

}  // namespace Core
