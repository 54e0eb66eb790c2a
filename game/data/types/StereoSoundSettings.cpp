/*
 * Loads a sound's distance and Doppler settings field by field, without checking ranges or that
 * the minimum distance is below the maximum.
 */
#include "game/data/types/StereoSoundSettings.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void StereoSoundSettings::FromJson(const engine::Json& json) {
  engine::json::Read(json, "DopplerLevel", DopplerLevel);
  engine::json::Read(json, "Spread", Spread);
  engine::json::Read(json, "VolumeRolloff", VolumeRolloff);
  engine::json::Read(json, "MinDistance", MinDistance);
  engine::json::Read(json, "MaxDistance", MaxDistance);
}

}  // namespace Global::Data
