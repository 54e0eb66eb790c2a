/*
 * Keeps a value within two limits and maps the pointer's place along the rect onto them. Changes
 * of value, limit or rounding all pass through Set, so setting a limit can itself raise
 * onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// With limits 0 to 10 and value 1, a new minimum of 3 moves the value to 3 and notifies.
void Slider::setMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::setMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::setWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) v = min_;
  // std::clamp needs the lower bound first, and the limits may stand reversed, if only while they
  // are set one after the other.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = Mathf::Round(v);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float v) { Set(Mathf::Lerp(min_, max_, v), true); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  rt->SyncChain();
  Rect r = rt->rect();
  if (r.width <= 0) return;
  Vector3 local = rt->InverseTransformPoint({eventData.position.x, eventData.position.y, rt->position().z});
  // A point 50 from the left edge of a rect 200 wide gives 0.25.
  setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  // The value follows the pointer from the first move.
  eventData.useDragThreshold = false;
  SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  SetFromPointer(eventData);
}

}  // namespace engine::ui
