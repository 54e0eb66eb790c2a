#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/LookupHints.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

RectMask::RectMask() { AddLookupHints(kRectMaskHint); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  scrollbarChanged_.Reset();
  scrollbar_ = bar;
  if (!bar) return;
  scrollbarChanged_ = bar->onValueChanged.Add([this](float v) {
    if (syncing_) return;
    syncing_ = true;
    SetHorizontalNormalizedPosition(v);
    syncing_ = false;
  });
  UpdateScrollbar();
}

float ScrollRect::HorizontalRange() const {
  if (!content || !viewport) return 0;
  return std::max(0.0f, content->rect().width - viewport->rect().width);
}

float ScrollRect::horizontalNormalizedPosition() const {
  const float range = HorizontalRange();
  if (range <= 0) return 0;
  // The content rests at x 0 and moves left as it scrolls.
  return std::clamp(-content->anchoredPosition().x / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  if (std::isnan(v)) v = 0;
  MoveContent(-std::clamp(v, 0.0f, 1.0f) * HorizontalRange(), content->anchoredPosition().y);
}

void ScrollRect::MoveContent(float x, float y) {
  const float range = HorizontalRange();
  x = std::clamp(x, -range, 0.0f);
  content->setAnchoredPosition({x, y});
  UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
  if (!scrollbar_ || !content || !viewport) return;
  const float width = content->rect().width;
  scrollbar_->setSize(width > 0 ? std::min(1.0f, viewport->rect().width / width) : 1.0f);
  if (syncing_) return;  // the bar itself moved the content
  syncing_ = true;
  scrollbar_->setValue(horizontalNormalizedPosition());
  syncing_ = false;
}

void ScrollRect::setVelocity(Vector2 v) {
  if (std::isnan(v.x) || std::isinf(v.x)) v.x = 0;
  velocity_ = {horizontal ? v.x : 0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 at = content->anchoredPosition();
  if (dragging_) {
    // The speed the pointer gives, smoothed over a few frames so that a
    // release right after a still frame still throws.
    if (dt > 0 && measured_) {
      const float measured = (at.x - lastPosition_.x) / dt;
      const float k = std::min(1.0f, dt * 10);
      velocity_.x += (measured - velocity_.x) * k;
    }
  } else if (!inertia) {
    velocity_ = {};
  } else if (velocity_.x != 0 && dt > 0) {
    velocity_.x *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    MoveContent(at.x + velocity_.x * dt, at.y);
    // At an edge the glide ends there.
    const float x = content->anchoredPosition().x;
    if (x <= -HorizontalRange() && velocity_.x < 0) velocity_.x = 0;
    if (x >= 0 && velocity_.x > 0) velocity_.x = 0;
  }
  lastPosition_ = content->anchoredPosition();
  measured_ = true;
}

void ScrollRect::OnDisable() {
  velocity_ = {};
  measured_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content) return;
  // Screen pixels to the content's local units.
  const RectTransform* parent = content->parentRect();
  const Vector3 scale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
  const Vector2 at = content->anchoredPosition();
  const float dx = horizontal && scale.x != 0 ? eventData.delta.x / scale.x : 0;
  MoveContent(at.x + dx, at.y);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  (void)eventData;
  dragging_ = false;
}

void ScrollRect::OnDestroy() {
  scrollbarChanged_.Reset();
  scrollbar_ = nullptr;
}

}  // namespace engine::ui
