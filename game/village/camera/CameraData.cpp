/*
 * Scales the authored speeds to the current screen and loads the asset's fields from JSON. Both
 * speeds go through WidthFactor, so one reference width governs panning and zooming alike.
 */
#include "game/village/camera/CameraData.h"

#include "engine/core/Application.h"
#include "engine/platform/Json.h"

namespace InVillage {

float CameraData::WidthFactor() const {
  // A zero reference would divide by zero; it is an authoring slip, not a speed.
  if (screenWidthReference <= 0) return 0;
  // A screen 2000 wide against a reference of 1000 gives 2, which turns a moveSpeed of 3 into 6.
  return static_cast<float>(engine::Screen::width()) / screenWidthReference;
}

float CameraData::AdjustMoveSpeed() const { return WidthFactor() * moveSpeed; }

float CameraData::AdjustZoomSpeed() const { return WidthFactor() * zoomSpeed; }

void CameraData::Read(const engine::Json& json, engine::AssetReader&) {
  namespace j = engine::json;
  j::Read(json, "moveSpeed", moveSpeed);
  j::Read(json, "zoomSpeed", zoomSpeed);
  j::Read(json, "zoomLerpSpeed", zoomLerpSpeed);
  j::Read(json, "cameraZMoveMultiplier", cameraZMoveMultiplier);
  // A border that is absent or not an object leaves both of its values as they were.
  if (const auto it = json.find("border"); it != json.end() && it->is_object()) {
    j::Read(*it, "x", border.x);
    j::Read(*it, "y", border.y);
  }
  j::Read(json, "maxOrthographicSize", maxOrthographicSize);
  j::Read(json, "minOrthographicSize", minOrthographicSize);
  j::Read(json, "screenWidthReference", screenWidthReference);
}

}  // namespace InVillage
