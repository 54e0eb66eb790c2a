// Draws a sprite at its object's transform. Renderers sort by sorting layer,
// then sortingOrder, then distance from the camera (farther first); see
// render::CollectSprites.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public MonoBehaviour {
 public:
  Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Sliced and tiled draws use `size` (world units) instead of the sprite's.
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};
};

}  // namespace engine
