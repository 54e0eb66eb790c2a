// Draws a raw image whose material holds "_OverlayColor": the colour over the
// image's rect, except in the hole, the rectangle "_SpriteSize" centred at
// "_ScreenPos" (screen pixels), where the mask "_MaskTex" stretched over it
// is clear at or above "_Cutoff" and the dimming comes back over "_Feather"
// pixels towards the closed parts and the rectangle's edge. Without a mask
// the whole rectangle is the hole. The hole's picture is made from the mask
// once and kept while mask, size, cutoff, feather and colour stay the same.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/ScreenSpace.h"
#include "engine/core/Math.h"

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

namespace app {

// The overlay's alpha (0..1) for each pixel of a width x height hole, rows
// from the top: `overlayAlpha` where the mask is below `cutoff` (or outside),
// clear where it is at or above it and more than `feather` pixels from
// anything closed, and a ramp between.
std::vector<float> SpotlightHoleAlpha(const engine::render::Texture* mask, int width, int height, float cutoff,
                                      float feather, float overlayAlpha);

class SpotlightOverlay {
 public:
  explicit SpotlightOverlay(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpotlightOverlay();
  SpotlightOverlay(const SpotlightOverlay&) = delete;
  SpotlightOverlay& operator=(const SpotlightOverlay&) = delete;

  // Whether the material is an overlay's (it holds "_OverlayColor").
  static bool IsOverlay(const engine::render::Material& material);
  // `imageRect` in screen pixels.
  void Draw(const engine::render::Material& material, const engine::Rect& imageRect, const ScreenSpace& screen);

  // How often the hole's picture was made (a new mask or size).
  int holeBuilds() const { return builds_; }

 private:
  struct Key {
    const engine::render::Texture* mask = nullptr;
    int maskVersion = 0;
    int width = 0, height = 0;
    float cutoff = 0, feather = 0;
    engine::Color color;
    bool operator==(const Key&) const = default;
  };
  SDL_Texture* Hole(const Key& key);

  SDL_Renderer* renderer_;
  SDL_Texture* hole_ = nullptr;
  Key key_;
  int builds_ = 0;
};

}  // namespace app
