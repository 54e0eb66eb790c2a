#include "engine/render/Texture.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine::render {

Texture::Texture(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0)
    throw ArgumentError("A texture cannot be " + std::to_string(width) + " x " + std::to_string(height));
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color::clear());
}

size_t Texture::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw ArgumentError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                        std::to_string(width_) + " x " + std::to_string(height_) + " texture");
  return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

void Texture::SetPixel(int x, int y, Color color) {
  pixels_[Index(x, y)] = color;
  ++version_;
}

Color Texture::GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }

}  // namespace engine::render
