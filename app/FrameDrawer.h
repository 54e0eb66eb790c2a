// Draws the current Application's render state into an SDL renderer: the
// main camera's background, its sprite renderers (render::CollectSprites) as
// quads projected through the camera, then the UI draw list
// (ui::CollectDrawList) on top, in order: world-space canvases (projected
// through the main camera, a quad seen in perspective drawn as such) under
// the screen-space ones. A sprite without a picture is a
// quad of a colour made from its name, labelled with the name: whole, over
// the sprite, after every sprite is drawn, in black or white on the quad when
// it fits inside it, else in white on a dark backing. Backdrops (a negative
// sorting order: the ground, highlights), effects (a particle system on the
// object) and walkers (a NavMeshAgent on it or above it) carry no name. Every text drawn is kept in texts() until the
// next Draw, with the room it was given. A raw image whose material is a
// spotlight overlay's is drawn as that (SpotlightOverlay).
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ScreenSpace.h"
#include "app/SpotlightOverlay.h"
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
struct TextRun;
class RawImage;
}  // namespace engine::ui

namespace app {

class FrameDrawer {
 public:
  // One text of the last frame, in render pixels (y down).
  struct DrawnText {
    std::string text;
    // Where its glyphs went, unclipped.
    SDL_Rect box{};
    // The room it was given: a UI text's rect, a sprite name's quad bounds or backing.
    SDL_Rect room{};
    SDL_Color ink{};
    // A sprite's name rather than a UI text.
    bool spriteLabel = false;
    bool backed = false;
  };

  FrameDrawer(SDL_Renderer* renderer, std::string fontFile);

  void Draw(const ScreenSpace& screen);
  const std::vector<DrawnText>& texts() const { return drawn_; }
  const SpotlightOverlay& spotlight() const { return spotlight_; }

  // The same colour for the same name, run after run.
  static engine::Color PlaceholderColor(const std::string& name);
  // What a sprite without art is drawn in: its name's colour times its tint,
  // or the tint alone where the tint is a side's colour.
  static engine::Color StandInColor(const std::string& name, engine::Color tint, bool sideTinted);

 private:
  void DrawSprite(const engine::Camera& camera, const engine::render::SpriteDrawItem& item, const ScreenSpace& screen);
  void DrawImage(const engine::ui::UIDrawItem& item, const ScreenSpace& screen);
  // What the picture's camera sees, inside the image's rect.
  void DrawPicture(const engine::ui::RawImage& image, const engine::ui::UIDrawItem& item, const ScreenSpace& screen);
  void DrawText(const engine::ui::UIDrawItem& item, const ScreenSpace& screen);
  // A text with colour tags: its runs in their colours, the tags left out.
  void DrawColorRuns(const engine::ui::UIDrawItem& item, const std::vector<engine::ui::TextRun>& runs, int size,
                     const ScreenSpace& screen);
  // A fan (first point the apex) in render coordinates, with texture coordinates.
  void DrawFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan);
  struct PendingLabel {
    std::string text;
    // The projected quad (render pixels) and its colour.
    SDL_FPoint corners[4];
    engine::Color color;
    // A side's colour: a name too wide for its quad is backed in it, so the
    // side still shows.
    bool sideTinted = false;
  };
  void DrawLabel(const PendingLabel& label);
  // The active screen profile's vignette over the world (engine::render::Volume).
  void DrawVignette(const ScreenSpace& screen);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  std::vector<int> indices_;
  std::vector<PendingLabel> labels_;
  // The names' letters, drawn after the walkers.
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> labelInk_;
  std::vector<DrawnText> drawn_;
  // A raw image with an overlay material: the dimming with its hole.
  SpotlightOverlay spotlight_;
};

}  // namespace app
