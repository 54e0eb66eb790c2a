/*
 * Keeps a clamped value, lays the handle out to match it, and turns pointer positions back into
 * values. Code and pointer both end in Set, which moves the handle before it raises
 * onValueChanged, so a listener finds the bar already up to date.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Scrollbar::setSize(float s) {
  size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
  PlaceHandle();
}

void Scrollbar::Set(float v, bool notify) {
  // std::clamp would let NaN through, and NaN never equals value_, so each such call would notify.
  if (std::isnan(v)) v = 0;
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  PlaceHandle();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::PlaceHandle() {
  // Assigning handleRect moves nothing by itself; the handle is placed at the next change of value
  // or size.
  if (!handleRect) return;
  // The handle spans its share; the rest of the bar is the way it travels.
  const float start = value_ * (1.0f - size_);
  handleRect->setAnchorMin({start, 0});
  handleRect->setAnchorMax({start + size_, 1});
  handleRect->setSizeDelta({0, 0});
  handleRect->setAnchoredPosition({0, 0});
}

void Scrollbar::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  rt->SyncChain();
  const Rect r = rt->rect();
  // With width 200 and size 0.2 the travel is 160: a pointer 20 from the left gives 0, 100 gives
  // 0.5 and 180 gives 1. Size 1 leaves no travel to divide by.
  const float travel = r.width * (1.0f - size_);
  if (travel <= 0) return;
  const Vector3 local = rt->InverseTransformPoint({eventData.position.x, eventData.position.y, rt->position().z});
  // The handle's centre follows the pointer.
  setValue((local.x - r.x - r.width * size_ / 2.0f) / travel);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  eventData.useDragThreshold = false;
  SetFromPointer(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  SetFromPointer(eventData);
}

}  // namespace engine::ui
