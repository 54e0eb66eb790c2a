/*
 * Reads the sound table from JSON and looks up events in it by a linear scan in row order.
 */
#include "game/core/audio/GameSoundDataContainer.h"

#include <string>

#include "engine/platform/Json.h"
#include "game/core/audio/AudioEventReference.h"

namespace Core {

AudioEventReference* GameSoundDataContainer::GetReference(GameSoundType soundType) const {
  for (const GameSoundData& row : gameSounds)
    if (row.soundType == soundType) return row.reference;
  // Callers also get null from a matching row that names no event.
  return nullptr;
}

void GameSoundDataContainer::Read(const engine::Json& json, engine::AssetReader& reader) {
  // Rows gather in a local list, so an exception part way leaves the current table untouched.
  std::vector<GameSoundData> rows;
  // A missing or null list is accepted and empties the table.
  if (const auto it = json.find("gameSounds"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) throw engine::json::FieldError("gameSounds", "must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const engine::Json& item = (*it)[i];
      const std::string field = "gameSounds[" + std::to_string(i) + "]";
      if (!item.is_object()) throw engine::json::FieldError(field, "must be an object");
      GameSoundData row;
      try {
        engine::json::ReadRequired(item, "soundType", row.soundType);
      } catch (const engine::json::FieldError& e) {
        // Rethrown with the row's path, so a bad soundType in the third row is reported as
        // "gameSounds[2].soundType".
        throw engine::json::FieldError(field + "." + e.field(), e.problem());
      }
      if (const auto ref = item.find("reference"); ref != item.end())
        row.reference = reader.Ref<AudioEventReference>(*ref);
      rows.push_back(row);
    }
  }
  gameSounds = std::move(rows);
}

}  // namespace Core
