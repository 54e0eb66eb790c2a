// A fill bar: shows a fraction from 0 to 1 by resizing its image along one
// axis between two authored sizes, leaving the other axis alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace Core {

class UIImageFiller : public engine::MonoBehaviour {
 public:
  // Which side is resized.
  enum class Type { Vertical = 0, Horizontal = 1 };

  float FillAmount() const { return _fillAmount; }
  void FillAmount(float newValue) { OnValueChangeListener(newValue); }
  // Clamps to 0..1, stores it, and sets the size range.x + (range.y - range.x) * value.
  void OnValueChangeListener(float newValue);

  // Authored.
  engine::ui::Image* image = nullptr;
  Type type = Type::Vertical;
  engine::Vector2 range;  // x: the size at fill 0, y: at fill 1, in layout units
  float value = 0;        // the last fill; authored as the initial one

 private:
  float _fillAmount = 0;
};

}  // namespace Core
