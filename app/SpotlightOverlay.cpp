/*
 * Dims an image with a translucent colour and leaves a soft-edged hole in it, both described by a
 * material's properties. Draw fills plain strips around the hole and copies a picture of the hole
 * into the gap, so the per-pixel work is limited to the hole's rectangle. Hole keeps one such
 * picture as a texture and rebuilds it when its key changes, with SpotlightHoleAlpha computing the
 * alpha on the CPU.
 */
#include "app/SpotlightOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace app {

namespace {
// Past this the hole is drawn stretched from a picture of this size.
constexpr int kMaxHoleSide = 2048;

// Clamps before scaling, so the cast cannot overflow; 0.5 gives 127.5 and rounds to 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

// Gives one alpha per pixel, row by row from the top: overlayAlpha where closed, fading to 0 at
// feather pixels inside the hole. With overlayAlpha 0.8 and feather 4, a pixel on the rectangle's
// edge has distance 0.5 and gets 0.7; one beside a closed pixel has distance 1 and gets 0.6.
// Without a mask the whole rectangle is open.
std::vector<float> SpotlightHoleAlpha(const engine::render::Texture* mask, int width, int height, float cutoff,
                                      float feather, float overlayAlpha) {
  // A negative side becomes 0 before the cast, which would otherwise turn it into a huge size.
  const size_t n = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  std::vector<float> out(n, overlayAlpha);
  if (n == 0) return out;
  // Distance (in pixels) from each open pixel to the nearest closed one or
  // to the rectangle's edge: a two-pass chamfer, close enough for a soft edge.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Paths made of these steps run slightly long: an offset of (2, 1) counts 2.414 where the true
  // distance is 2.236.
  const float kStraight = 1, kDiagonal = 1.41421356f;
  std::vector<float> d(n);
  auto at = [&](int x, int y) -> float& {
    return d[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool open = true;
      if (mask) {
        // Rows run from the top; the mask's v from the bottom.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
        const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        open = mask->GetPixelBilinear(u, v).a >= cutoff;
      }
      at(x, y) = open ? kInf : 0;
    }
  }
  // Outside the rectangle counts as closed, half a pixel beyond the edge pixels.
  auto edge = [&](int x, int y) { return 0.5f + static_cast<float>(std::min({x, y, width - 1 - x, height - 1 - y})); };
  // First pass: reads only the left and upper neighbours, which this scan order has already
  // finished. An open pixel to the left of a closed one is not yet told about it.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float& v = at(x, y);
      // Zero marks closed pixels only, since an open one ends at 0.5 or more.
      if (v == 0) continue;
      v = std::min(v, edge(x, y));
      if (x > 0) v = std::min(v, at(x - 1, y) + kStraight);
      if (y > 0) v = std::min(v, at(x, y - 1) + kStraight);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + kDiagonal);
      if (x + 1 < width && y > 0) v = std::min(v, at(x + 1, y - 1) + kDiagonal);
    }
  // Second pass, in the opposite order, brings distances from the right and from below. Both
  // passes must run in these directions for distances to spread across the whole picture.
  for (int y = height - 1; y >= 0; --y)
    for (int x = width - 1; x >= 0; --x) {
      float& v = at(x, y);
      if (v == 0) continue;
      if (x + 1 < width) v = std::min(v, at(x + 1, y) + kStraight);
      if (y + 1 < height) v = std::min(v, at(x, y + 1) + kStraight);
      if (x + 1 < width && y + 1 < height) v = std::min(v, at(x + 1, y + 1) + kDiagonal);
      if (x > 0 && y + 1 < height) v = std::min(v, at(x - 1, y + 1) + kDiagonal);
    }
  for (size_t i = 0; i < n; ++i) {
    if (d[i] == 0) continue;
    // A feather of 0 gives a hard edge and avoids the division.
    const float clear = feather > 0 ? std::min(1.0f, d[i] / feather) : 1.0f;
    out[i] = overlayAlpha * (1 - clear);
  }
  return out;
}

SpotlightOverlay::~SpotlightOverlay() {
  // SDL frees a renderer's textures along with it, so the overlay must be destroyed before its
  // renderer.
  if (hole_) SDL_DestroyTexture(hole_);
}

bool SpotlightOverlay::IsOverlay(const engine::render::Material& material) {
  return material.HasProperty("_OverlayColor");
}

SDL_Texture* SpotlightOverlay::Hole(const Key& key) {
  // The key holds the mask's version besides its pointer, so a mask edited in place also causes a
  // rebuild. After a failed creation hole_ is null and the next call tries again.
  if (hole_ && key == key_) return hole_;
  if (hole_) SDL_DestroyTexture(hole_);
  hole_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
  key_ = key;
  ++builds_;
  if (!hole_) return nullptr;
  SDL_SetTextureBlendMode(hole_, SDL_BLENDMODE_BLEND);
  const std::vector<float> alpha =
      SpotlightHoleAlpha(key.mask, key.width, key.height, key.cutoff, key.feather, key.color.a);
  const uint32_t rgb =
      (uint32_t{Channel(key.color.r)} << 16) | (uint32_t{Channel(key.color.g)} << 8) | uint32_t{Channel(key.color.b)};
  std::vector<uint32_t> pixels(alpha.size());
  // Fully clear pixels carry the overlay's colour too, so stretching the picture blends no foreign
  // colour into the soft edge.
  for (size_t i = 0; i < alpha.size(); ++i) pixels[i] = (uint32_t{Channel(alpha[i])} << 24) | rgb;
  // The pitch is in bytes: a picture 300 pixels wide has rows of 1200.
  SDL_UpdateTexture(hole_, nullptr, pixels.data(), key.width * static_cast<int>(sizeof(uint32_t)));
  return hole_;
}

void SpotlightOverlay::Draw(const engine::render::Material& material, const engine::Rect& imageRect,
                            const ScreenSpace& screen) {
  const engine::Color color = material.GetColor("_OverlayColor");
  const engine::Vector4 centre = material.GetVector("_ScreenPos");
  const engine::Vector4 size = material.GetVector("_SpriteSize");
  const SDL_Color fill{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
  // Screen rects (y up) to render rects (y down).
  auto toRender = [&](float x0, float y0, float x1, float y1) {
    // With y up, the top-left corner is (x0, y1). On a screen 720 high, y from 100 to 300 becomes
    // a rect at 420 with height 200.
    const engine::Vector2 topLeft = screen.ToRender({x0, y1});
    return SDL_FRect{topLeft.x, topLeft.y, x1 - x0, y1 - y0};
  };
  const float ix0 = imageRect.xMin(), iy0 = imageRect.yMin(), ix1 = imageRect.xMax(), iy1 = imageRect.yMax();
  // Written as a negation so that NaN lands here too: without a usable hole the whole image is
  // dimmed.
  if (!(size.x >= 1) || !(size.y >= 1)) {
    const SDL_FRect all = toRender(ix0, iy0, ix1, iy1);
    SDL_RenderFillRectF(renderer_, &all);
    return;
  }
  const float hx0 = centre.x - size.x / 2, hy0 = centre.y - size.y / 2;
  const float hx1 = hx0 + size.x, hy1 = hy0 + size.y;
  // The dimming round the hole: below, above, then left and right of it.
  const float cx0 = std::clamp(hx0, ix0, ix1), cx1 = std::clamp(hx1, ix0, ix1);
  const float cy0 = std::clamp(hy0, iy0, iy1), cy1 = std::clamp(hy1, iy0, iy1);
  // The side strips span only the hole's height, so no corner is blended twice. For an image from
  // 0 to 100 and a hole from 80 to 120, the right strip has no width and is skipped.
  const SDL_FRect strips[4] = {toRender(ix0, iy0, ix1, cy0), toRender(ix0, cy1, ix1, iy1), toRender(ix0, cy0, cx0, cy1),
                               toRender(cx1, cy0, ix1, cy1)};
  for (const SDL_FRect& r : strips)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRectF(renderer_, &r);
  if (cx1 <= cx0 || cy1 <= cy0) return;  // the hole lies off the image
  Key key;
  key.mask = material.GetTexture("_MaskTex");
  key.maskVersion = key.mask ? key.mask->version() : 0;
  key.width = std::min(kMaxHoleSide, static_cast<int>(std::lround(size.x)));
  key.height = std::min(kMaxHoleSide, static_cast<int>(std::lround(size.y)));
  key.cutoff = material.GetFloat("_Cutoff");
  key.feather = material.GetFloat("_Feather");
  key.color = color;
  SDL_Texture* hole = Hole(key);
  if (!hole) return;
  // Only the part of the hole on the image.
  const SDL_FRect dst = toRender(hx0, hy0, hx1, hy1);
  SDL_Rect clip{static_cast<int>(std::floor(screen.ToRender({cx0, cy1}).x)),
                static_cast<int>(std::floor(screen.ToRender({cx0, cy1}).y)), static_cast<int>(std::ceil(cx1 - cx0)),
                static_cast<int>(std::ceil(cy1 - cy0))};
  const bool wasClipped = SDL_RenderIsClipEnabled(renderer_);
  if (!wasClipped) SDL_RenderSetClipRect(renderer_, &clip);
  // dst is the full, unclamped hole, so one that hangs over the image's edge keeps its shape and
  // is not squeezed.
  SDL_RenderCopyF(renderer_, hole, nullptr, &dst);
  // Turns clipping off again, as it was before; a clip set by the caller is left alone.
  if (!wasClipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace app
