/*
 * Converts the two volumes to and from a JSON object under the same two keys, with 0 to 1 as the
 * bounds handed to the reader.
 */
#include "game/data/dynamic/AudioVolumeData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

engine::Json AudioVolumeData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["musicVolume"] = engine::json::FloatValue(musicVolume);
  json["soundVolume"] = engine::json::FloatValue(soundVolume);
  return json;
}

void AudioVolumeData::FromJson(const engine::Json& json) {
  engine::json::ReadInRange(json, "musicVolume", musicVolume, 0.0f, 1.0f);
  engine::json::ReadInRange(json, "soundVolume", soundVolume, 0.0f, 1.0f);
}

}  // namespace Global::Data
