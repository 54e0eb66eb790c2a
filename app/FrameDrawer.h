// Draws the current Application's render state into an SDL renderer: the
// main camera's background, its sprite renderers (render::CollectSprites) as
// quads projected through the camera, then the UI draw list
// (ui::CollectDrawList) on top, in order. A sprite without a picture is a
// quad of a colour made from its name, labelled with the name.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "app/ScreenSpace.h"
#include "app/TextCache.h"
#include "app/TextureCache.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
namespace engine::render {
struct SpriteDrawItem;
}
namespace engine::ui {
struct UIDrawItem;
}

namespace app {

class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, std::string fontFile);

  void Draw(const ScreenSpace& screen);

  // The same colour for the same name, run after run.
  static engine::Color PlaceholderColor(const std::string& name);

 private:
  void DrawSprite(const engine::Camera& camera, const engine::render::SpriteDrawItem& item, const ScreenSpace& screen);
  void DrawImage(const engine::ui::UIDrawItem& item, const ScreenSpace& screen);
  void DrawText(const engine::ui::UIDrawItem& item, const ScreenSpace& screen);
  // A fan (first point the apex) in render coordinates, with texture coordinates.
  void DrawFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan);
  void DrawLabel(const std::string& text, engine::Vector2 centre, engine::Color background);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<int> indices_;
};

}  // namespace app
