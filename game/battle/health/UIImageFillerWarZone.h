// A bar that shows a 0..1 fill by the width (or height) of its image: the
// battle's soldier and hall health bars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

namespace WarZone {

class UIImageFillerWarZone final : public engine::MonoBehaviour {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };

  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float value) { OnValueChangeListener(value); }
  // Clamps to 0..1, then sizes the image between range.x (empty) and
  // range.y (full) along its type's axis.
  void OnValueChangeListener(float newValue);

  engine::ui::Image* image = nullptr;
  Type type = Type::Horizontal;
  engine::Vector2 range{0, 1};
  float value = 0;

 protected:
  void Awake() override;

 private:
  float _fillAmount = 0;
};

}  // namespace WarZone
