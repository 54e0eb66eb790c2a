// A scroll view: `viewport` shows a window onto `content`, which the pointer
// drags sideways within its bounds. The content rests with its left edge at
// the viewport's left (anchored x 0) and moves left as it scrolls. The
// viewport clips what lies outside it: a RectMask on the viewport's object
// keeps the graphics below it from being drawn or hit outside its rect.
// `horizontalScrollbar`, when set, follows the content (0: the content's left
// edge at the viewport's left, 1: its right edge at the viewport's right), and
// setting its value moves the content there. Its onValueChanged is raised by
// either way of scrolling.
//
// `velocity` is the content's speed in local units per second (only x: the
// view scrolls sideways). A drag measures it each frame; once the drag ends,
// with `inertia` on the content glides on and slows by `decelerationRate`
// (the part of the speed left after one second) until it comes to rest, and
// it stops at an edge. Without inertia the content stops with the pointer.
// Setting the velocity starts such a glide with inertia on (zero stops it);
// a drag starts from rest.
//
// Direction flags: `horizontal` lets a drag move the content sideways;
// `vertical` (off by default) up and down: the content then rests at anchored
// y 0 and moves up as it scrolls, as far as it is taller than the viewport.
// With neither the view holds still. `elasticity` (0 by default: the content
// stops at its edges) lets a drag pull the content past an edge, the less the
// further, and once the drag ends it springs back to the edge in about that
// many seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// Clips the graphics below its object to its rect (drawing and ray casts).
class RectMask : public MonoBehaviour {
 public:
  RectMask();
};

class ScrollRect : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = false;
  float elasticity = 0;

  Scrollbar* horizontalScrollbar() const { return scrollbar_; }
  // Follows the bar's changes from now on; null lets go of it.
  void SetHorizontalScrollbar(Scrollbar* bar);
  // 0..1 across the scrollable width; 0 when the content is no wider.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  bool dragging() const { return dragging_; }

  bool inertia = false;
  float decelerationRate = 0.135f;
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // How far the content may move left of its rest place (local units).
  float HorizontalRange() const;
  // How far the content may move up of its rest place (local units).
  float VerticalRange() const;
  void MoveContent(float x, float y);
  // The place a drag to `raw` shows: clamped, or pulled past an edge with elasticity.
  Vector2 DragPlace(Vector2 raw) const;
  // The place within the edges, on the axes that scroll.
  Vector2 MoveClamped(Vector2 p) const;
  void UpdateScrollbar();

  Scrollbar* scrollbar_ = nullptr;
  Subscription scrollbarChanged_;
  bool dragging_ = false;
  bool syncing_ = false;
  Vector2 velocity_;
  // Where the content was at the last LateUpdate, to measure a drag's speed.
  Vector2 lastPosition_;
  bool measured_ = false;
  // Where the drag would have put the content without edges.
  Vector2 dragRaw_;
  // A drag left the content past an edge.
  bool overshot_ = false;
};

}  // namespace engine::ui
