/*
 * Computes the mask pictures pixel by pixel, white with the shape in alpha, and attaches each to a
 * named sprite on first request. Both fills turn a distance from the pixel's centre into alpha
 * through the same smooth step. Later requests find the texture already set and return the sprite
 * at once.
 */
#include "game/onboarding/spotlight/SpotlightMasks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Global::Tutorial {

namespace {
constexpr int kSide = 64;

// Eases from 0 at edge0 to 1 at edge1 and stays flat beyond them. The edges must differ, since
// their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

engine::Sprite* MaskSprite(const char* name, void (*fill)(engine::render::Texture&)) {
  engine::Sprite* sprite = engine::Sprite::Get(name);
  if (!sprite->texture) {
    // Kept for the process, as the sprite is.
    static std::vector<std::unique_ptr<engine::render::Texture>> pictures;
    // The sprite holds a raw pointer, which stays valid as the vector grows: only the owning
    // pointers move, not the textures.
    pictures.push_back(std::make_unique<engine::render::Texture>(kSide, kSide));
    fill(*pictures.back());
    sprite->texture = pictures.back().get();
  }
  return sprite;
}
}  // namespace

void FillSoftCircle(engine::render::Texture& texture) {
  const float cx = static_cast<float>(texture.width()) / 2, cy = static_cast<float>(texture.height()) / 2;
  const float radius = std::min(cx, cy);
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      // In a 64 by 64 picture the radius is 32, so a point 28 pixels from the centre has d =
      // 0.875, halfway through the fade, and alpha 0.5.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
      texture.SetPixel(x, y, engine::Color(1, 1, 1, 1 - Smooth(0.75f, 1.0f, d)));
    }
  texture.Apply();
}

void FillRoundedRectangle(engine::render::Texture& texture) {
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  // For 64 by 64 the rim is 8 and the corner 16: halfway along a side, 4 pixels inside the edge, d
  // is -4 and alpha 0.5.
  const float rim = std::min(w, h) / 8;
  const float corner = std::min(w, h) / 4;
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      // Distance outside the rectangle shrunk by the corner radius, less the radius.
      const float px = std::abs(static_cast<float>(x) + 0.5f - w / 2) - (w / 2 - corner);
      const float py = std::abs(static_cast<float>(y) + 0.5f - h / 2) - (h / 2 - corner);
      const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
      const float d = outside - corner;  // 0 at the shape's edge, negative inside
      texture.SetPixel(x, y, engine::Color(1, 1, 1, 1 - Smooth(-rim, 0, d)));
    }
  texture.Apply();
}

engine::Sprite* SoftCircleMask() { return MaskSprite("Onboarding/SpotlightSoftCircle", FillSoftCircle); }
engine::Sprite* RoundedRectangleMask() {
  return MaskSprite("Onboarding/SpotlightRoundedRectangle", FillRoundedRectangle);
}

}  // namespace Global::Tutorial
