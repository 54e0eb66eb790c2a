// A sprite is a picture by name. There are no art assets: the window draws a
// sprite without an image file as a coloured shape labelled with its name.
// Sprites are shared and live for the whole process, so a Sprite* held by a
// component or a data asset never dangles; nullptr means "no sprite".
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

namespace render {
class Texture;
}

class Sprite {
 public:
  // The sprite of that name, made on first use; nullptr for an empty name.
  static Sprite* Get(const std::string& name);

  const std::string& name() const { return name_; }

  // Size in world units and the pivot as a fraction of it (centre by default).
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  // An image file to draw, if one exists; empty: draw the placeholder shape.
  std::string imagePath;
  float pixelsPerUnit = 100;
  // A picture in memory behind the sprite (a mask filled by game code), not
  // owned; nullptr for none.
  render::Texture* texture = nullptr;

  explicit Sprite(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace engine
