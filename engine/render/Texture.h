// A picture held as colours in memory, for masks that game code fills pixel
// by pixel and a shader reads. State only: nothing draws it. Pixels are set
// in memory and become the picture's content when Apply is called; until
// then `appliedVersion()` lags behind `version()`.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  // A width x height picture, every pixel clear. Throws ArgumentError for a
  // negative size.
  Texture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixel (x, y), origin bottom-left. Throws ArgumentError outside the picture.
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  // The colour at (u, v) over the whole picture (0..1 each way, origin
  // bottom-left), blended from the four nearest pixel centres; points past
  // the outer centres take the edge pixels. Clear for an empty picture.
  Color GetPixelBilinear(float u, float v) const;

  // Takes the pixels set so far as the picture's content.
  void Apply() { appliedVersion_ = version_; }
  // Grows with every SetPixel; equal to appliedVersion() once applied.
  int version() const { return version_; }
  int appliedVersion() const { return appliedVersion_; }
  bool hasUnappliedPixels() const { return version_ != appliedVersion_; }

  FilterMode filterMode = FilterMode::Bilinear;

 private:
  size_t Index(int x, int y) const;

  int width_;
  int height_;
  std::vector<Color> pixels_;
  int version_ = 0;
  int appliedVersion_ = 0;
};

}  // namespace engine::render
