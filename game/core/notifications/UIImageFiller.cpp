/*
 * Turns a fraction into a length for one side of the image, and keeps the clamped fraction even
 * when there is no image to resize.
 */
#include "game/core/notifications/UIImageFiller.h"

#include "engine/ui/RectTransform.h"

namespace Core {

void UIImageFiller::OnValueChangeListener(float newValue) {
  float limited = newValue;
  if (limited < 0) limited = 0;
  if (limited > 1) limited = 1;
  value = limited;
  _fillAmount = limited;

  if (!image) return;
  engine::ui::RectTransform* rect = image->rectTransform();
  if (!rect) return;
  // With a range of 20 to 120, a fill of 0.25 gives 20 + 100 * 0.25 = 45.
  const float size = range.x + (range.y - range.x) * limited;
  rect->SetSizeWithCurrentAnchors(type == Type::Horizontal ? engine::ui::RectTransform::Axis::Horizontal
                                                           : engine::ui::RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace Core
