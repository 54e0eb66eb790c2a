/*
 * Stores the pixels in one array, row by row, and reads them singly or blended. SetPixel and
 * GetPixel both go through Index, which holds the bounds check; GetPixelBilinear clamps its
 * coordinates first, so its reads stay inside.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace engine::render {

Texture::Texture(int width, int height) : width_(width), height_(height) {
  // Checked before the casts below, which would turn a negative size into a huge one.
  if (width < 0 || height < 0)
    throw ArgumentError("A texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color::clear());
}

size_t Texture::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw ArgumentError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                        std::to_string(width_) + " x " + std::to_string(height_) + " texture");
  // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
  return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

void Texture::SetPixel(int x, int y, Color color) {
  pixels_[Index(x, y)] = color;
  // Reached only if Index did not throw, so a rejected write leaves the version as it was.
  ++version_;
}

Color Texture::GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }

Color Texture::GetPixelBilinear(float u, float v) const {
  // An empty axis would otherwise clamp to index -1 and make GetPixel throw.
  if (width_ == 0 || height_ == 0) return Color::clear();
  // Pixel centres sit at (i + 0.5) / size.
  auto axis = [](float t, int size, int& i0, int& i1, float& f) {
    // With size 4, t = 0.5 gives p = 1.5: pixels 1 and 2, blended half and half.
    float p = t * static_cast<float>(size) - 0.5f;
    if (!(p > 0)) p = 0;  // also a NaN
    const float last = static_cast<float>(size - 1);
    if (p > last) p = last;
    i0 = static_cast<int>(std::floor(p));
    // On the last pixel both indices are the same, so the blend never reads past the edge.
    i1 = std::min(i0 + 1, size - 1);
    f = p - static_cast<float>(i0);
  };
  int x0, x1, y0, y1;
  float fx, fy;
  axis(u, width_, x0, x1, fx);
  axis(v, height_, y0, y1, fy);
  const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x1, y0), fx);
  const Color top = Color::Lerp(GetPixel(x0, y1), GetPixel(x1, y1), fx);
  return Color::Lerp(bottom, top, fy);
}

}  // namespace engine::render
