// What the window draws of the world for one camera: the active, enabled
// sprite renderers that have a sprite, on the layers the camera sees, in drawing order (first drawn first).
// Order: sorting layer, then sorting order, then distance from the camera
// along its view (farther first); a SortingGroup takes the place of all the
// renderers under it, which are ordered among themselves inside it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class Camera;

namespace render {

struct SpriteDrawItem {
  const SpriteRenderer* renderer = nullptr;
  std::string spriteName;
  std::string imagePath;  // empty: draw the named placeholder
  // World units: the sprite's size, or the renderer's for sliced/tiled draws.
  Vector2 size;
  Vector2 pivot;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector3 position;
  Vector3 scale;
  Quaternion rotation;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;  // index in SortingLayers::names()
  int sortingOrder = 0;
};

std::vector<SpriteDrawItem> CollectSprites(const Camera& camera);

}  // namespace render
}  // namespace engine
