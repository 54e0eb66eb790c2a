// A sprite (or a plain colour when it has none) in the object's rect. A
// Filled image shows only fillAmount of it, cut horizontally, vertically or
// as a clockwise sweep, starting at fillOrigin (0 left/bottom/bottom edge).
// With preserveAspect the sprite keeps its proportions inside the rect.
// Its material decides the shading (none: the default, drawn as it is).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool preserveAspect = false;
  const Material* material = nullptr;

  bool IsGrayScale() const { return material && material->shading() == Material::Shading::GrayScale; }

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a NaN counts as 0.
  void setFillAmount(float v) { fillAmount_ = v >= 0 ? (v <= 1 ? v : 1) : 0; }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine::ui
