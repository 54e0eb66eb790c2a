/*
 * Builds each shared material on its first request, as a function-local static, and computes
 * greys.
 */
#include "engine/ui/Material.h"

namespace engine::ui {

const Material* Material::Default() {
  static const Material normal("Default UI", Shading::Normal);
  return &normal;
}

const Material* Material::GrayScale() {
  static const Material grey("Gray Scale UI", Shading::GrayScale);
  return &grey;
}

Color GrayScaleColor(Color c) {
  // The weights add up to 1, so white stays 1 while pure red becomes 0.299.
  const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {y, y, y, c.a};
}

}  // namespace engine::ui
