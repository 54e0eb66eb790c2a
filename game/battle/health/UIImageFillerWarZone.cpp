/*
 * Turns a fill ratio into the width or height of an image. SetFillAmount passes through
 * OnValueChangeListener, which stores the clamped ratio even when there is no image to size.
 */
#include "game/battle/health/UIImageFillerWarZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace WarZone {

void UIImageFillerWarZone::Awake() {
  if (!image) image = gameObject()->GetComponent<engine::ui::Image>();
}

void UIImageFillerWarZone::OnValueChangeListener(float newValue) {
  // NaN (a 0 / 0 ratio from bad data) shows as empty.
  const float v = newValue > 0 ? std::min(newValue, 1.0f) : 0.0f;
  value = v;
  _fillAmount = v;
  if (!image) return;
  // Linear between the two ends: with a range of 20 to 220, a fill of 0.25 gives 20 + 200 * 0.25 =
  // 70.
  const float size = range.x + (range.y - range.x) * v;
  if (type == Type::Horizontal)
    image->rectTransform()->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size);
  else if (type == Type::Vertical)
    image->rectTransform()->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size);
}

}  // namespace WarZone
