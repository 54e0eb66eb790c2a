/*
 * Scrolls a content rect inside a viewport, with the scroll state held in the content's anchored
 * position: x runs from -HorizontalRange() to 0 and y from 0 to VerticalRange(). A drag adds up
 * raw pointer travel in dragRaw_ and shows an elastic version of it. LateUpdate measures the speed
 * during the drag and afterwards springs back or glides. Content and scrollbar update each other,
 * and syncing_ stops that from looping.
 */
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
    // While this is set, UpdateScrollbar still refreshes the bar's size but does not write a value
    // back to it.
    syncing_ = true;
    SetHorizontalNormalizedPosition(v);
    syncing_ = false;
  });
  UpdateScrollbar();
}

float ScrollRect::HorizontalRange() const {
  if (!content || !viewport) return 0;
  // Content smaller than the viewport gives 0, which pins it in place.
  return std::max(0.0f, content->rect().width - viewport->rect().width);
}

float ScrollRect::VerticalRange() const {
  if (!content || !viewport || !vertical) return 0;
  return std::max(0.0f, content->rect().height - viewport->rect().height);
}

namespace {
// How far past an edge a pull of `over` shows: less and less, never a view's length.
float Rubber(float over, float view) {
  if (view <= 0) return 0;
  // With a view of 100, a pull of 100 shows as (1 - 1 / 1.55) * 100, about 35, and a pull of 1000
  // as about 85.
  return (1 - 1 / (over * 0.55f / view + 1)) * view;
}
float Elastic(float raw, float lo, float hi, float view, bool elastic) {
  if (!elastic) return std::clamp(raw, lo, hi);
  if (raw < lo) return lo - Rubber(lo - raw, view);
  if (raw > hi) return hi + Rubber(raw - hi, view);
  return raw;
}
}  // namespace

// An axis that is switched off passes through unchanged, so it can never count as overshot.
Vector2 ScrollRect::MoveClamped(Vector2 p) const {
  return {horizontal ? std::clamp(p.x, -HorizontalRange(), 0.0f) : p.x,
          vertical ? std::clamp(p.y, 0.0f, VerticalRange()) : p.y};
}

Vector2 ScrollRect::DragPlace(Vector2 raw) const {
  const bool elastic = elasticity > 0;
  const Rect view = viewport ? viewport->rect() : Rect{};
  // Needs a non-null content, which OnDrag checks. An axis that is switched off keeps its current
  // place.
  Vector2 at = content->anchoredPosition();
  if (horizontal) at.x = Elastic(raw.x, -HorizontalRange(), 0, view.width, elastic);
  if (vertical) at.y = Elastic(raw.y, 0, VerticalRange(), view.height, elastic);
  return at;
}

float ScrollRect::horizontalNormalizedPosition() const {
  // Content 500 wide in a viewport of 200 has a range of 300, so an x of -150 reads as 0.5.
  const float range = HorizontalRange();
  if (range <= 0) return 0;
  // The content rests at x 0 and moves left as it scrolls.
  return std::clamp(-content->anchoredPosition().x / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  // std::clamp would let a NaN through, and it would end up in the content's position.
  if (std::isnan(v)) v = 0;
  MoveContent(-std::clamp(v, 0.0f, 1.0f) * HorizontalRange(), content->anchoredPosition().y);
}

void ScrollRect::MoveContent(float x, float y) {
  const float range = HorizontalRange();
  x = std::clamp(x, -range, 0.0f);
  if (vertical) y = std::clamp(y, 0.0f, VerticalRange());
  content->setAnchoredPosition({x, y});
  UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
  if (!scrollbar_ || !content || !viewport) return;
  const float width = content->rect().width;
  // The bar's size is the visible share: 200 of 500 gives 0.4, and content without width fills the
  // bar.
  scrollbar_->setSize(width > 0 ? std::min(1.0f, viewport->rect().width / width) : 1.0f);
  if (syncing_) return;  // the bar itself moved the content
  syncing_ = true;
  scrollbar_->setValue(horizontalNormalizedPosition());
  syncing_ = false;
}

void ScrollRect::setVelocity(Vector2 v) {
  if (std::isnan(v.x) || std::isinf(v.x)) v.x = 0;
  // The y part is always dropped, so only x can glide.
  velocity_ = {horizontal ? v.x : 0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 at = content->anchoredPosition();
  // Pulled past an edge by a drag: spring back once the drag has ended (at
  // once when the elasticity went to 0 meanwhile). A place set by code stays.
  const Vector2 inside = MoveClamped(at);
  // Only OnDrag sets this flag, which is how a place set by code outside the range escapes the
  // spring.
  if (inside == at) overshot_ = false;
  if (!dragging_ && overshot_) {
    velocity_ = {};
    // exp(-4.6) is about 0.01, so roughly 1% of the overshoot is left after `elasticity` seconds,
    // whatever the frame rate.
    const float keep = elasticity > 0 && dt > 0 ? std::exp(-dt * 4.6f / elasticity) : 0.0f;
    Vector2 next{inside.x + (at.x - inside.x) * keep, inside.y + (at.y - inside.y) * keep};
    // The decay never quite reaches the edge, so the last half unit is snapped.
    if (std::abs(next.x - inside.x) < 0.5f && std::abs(next.y - inside.y) < 0.5f) next = inside;
    content->setAnchoredPosition(next);
    UpdateScrollbar();
  } else if (dragging_) {
    // The speed the pointer gives, smoothed over a few frames so that a
    // release right after a still frame still throws.
    if (dt > 0 && measured_) {
      const float measured = (at.x - lastPosition_.x) / dt;
      // A frame of 0.02 s blends in 20% of the new speed; one of 0.1 s or longer replaces the old
      // speed entirely.
      const float k = std::min(1.0f, dt * 10);
      velocity_.x += (measured - velocity_.x) * k;
    }
  } else if (!inertia) {
    velocity_ = {};
  } else if (velocity_.x != 0 && dt > 0) {
    // The rate is the share of speed kept per second: at 0.25, half is left after 0.5 s.
    velocity_.x *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    MoveContent(at.x + velocity_.x * dt, at.y);
    // At an edge the glide ends there.
    const float x = content->anchoredPosition().x;
    // Only speed directed outward is cancelled, so a glide that starts at an edge and heads inward
    // carries on.
    if (x <= -HorizontalRange() && velocity_.x < 0) velocity_.x = 0;
    if (x >= 0 && velocity_.x > 0) velocity_.x = 0;
  }
  // Read after any move made above, so the next frame's difference holds only what happened since.
  lastPosition_ = content->anchoredPosition();
  measured_ = true;
}

void ScrollRect::OnDisable() {
  velocity_ = {};
  // Makes the first frame after enabling just record a position, rather than measure speed against
  // an old one.
  measured_ = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  // The raw place starts from where the content is shown, so grabbing it causes no jump.
  if (content) dragRaw_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content) return;
  // Screen pixels to the content's local units.
  const RectTransform* parent = content->parentRect();
  const Vector3 scale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
  // At a parent scale of 2, a move of 10 pixels is 5 local units; a zero scale is skipped to avoid
  // dividing by it.
  if (horizontal && scale.x != 0) dragRaw_.x += eventData.delta.x / scale.x;
  if (vertical && scale.y != 0) dragRaw_.y += eventData.delta.y / scale.y;
  const Vector2 place = DragPlace(dragRaw_);
  // Stays set for the rest of the drag until LateUpdate finds the content back inside.
  overshot_ = overshot_ || !(place == MoveClamped(place));
  content->setAnchoredPosition(place);
  UpdateScrollbar();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  (void)eventData;
  // The velocity is left alone, so LateUpdate can turn it into a glide.
  dragging_ = false;
}

void ScrollRect::OnDestroy() {
  // The handler captures this object, so its subscription must end with it.
  scrollbarChanged_.Reset();
  scrollbar_ = nullptr;
}

}  // namespace engine::ui
