// How an interface image is shaded when drawn. An image without a material
// draws its sprite and colour as they are; the grey-scale material draws them
// as their luminance grey (a locked button, a spent offer). Materials are
// shared: images hold a pointer and never own one.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::ui {

class Material {
 public:
  enum class Shading { Normal, GrayScale };

  Material(std::string name, Shading shading) : name_(std::move(name)), shading_(shading) {}

  const std::string& name() const { return name_; }
  Shading shading() const { return shading_; }

  // The two the toolkit offers, alive for the whole run.
  static const Material* Default();
  static const Material* GrayScale();

 private:
  std::string name_;
  Shading shading_;
};

// The colour's luminance (Rec. 601 weights) in all three channels; alpha kept.
Color GrayScaleColor(Color c);

}  // namespace engine::ui
