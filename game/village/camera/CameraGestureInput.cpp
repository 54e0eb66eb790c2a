/*
 * Polls touches and the mouse each frame and raises hub requests measured in fractions of the
 * screen height. Two or more touches pinch, one pans, and none falls back to the mouse, while the
 * scroll wheel is read in every case. Pan keeps its state between frames, from the press through
 * the dead zone to the drag.
 */
#include "game/village/camera/CameraGestureInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/map/MapHelper.h"

namespace InVillage {

void CameraGestureInput::Construct(MapInputAction* mapInputAction) { _mapInputAction = mapInputAction; }

void CameraGestureInput::OnDisable() {
  // Forgetting the press keeps a drag from resuming after re-enabling with an outdated last
  // position.
  pressActive_ = false;
  panning_ = false;
}

void CameraGestureInput::Update() {
  if (!_mapInputAction) return;
  const int touches = engine::Input::touchCount();
  if (touches >= 2) {
    // A pinch ends any pan; the press starts afresh after it.
    pressActive_ = false;
    panning_ = false;
    Pinch();
  } else if (touches == 1) {
    const engine::Touch t = engine::Input::GetTouch(0);
    const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    // A finger left over from a pinch has no Began phase, so an inactive press also counts as a
    // new one and starts from where that finger is now.
    Pan(t.phase == engine::TouchPhase::Began || !pressActive_, !ended, t.position);
  } else {
    const engine::Vector3 m = engine::Input::mousePosition();
    Pan(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0), {m.x, m.y});
  }
  const float scroll = engine::Input::mouseScrollDelta().y;
  if (scroll != 0) _mapInputAction->OnZoomCamera.Invoke(-scroll * scrollZoomScale);
}

void CameraGestureInput::Pan(bool pressed, bool held, engine::Vector2 position) {
  if (pressed && held) {
    pressActive_ = true;
    panning_ = false;
    pressPosition_ = lastPosition_ = position;
    const engine::Vector3 at{position.x, position.y, 0};
    // Decided once per press: a drag that begins over the UI stays blocked even after it slides
    // off.
    blocked_ = Map::MapHelper::IsPointerOverUI() || (panBlocker && panBlocker(at));
    return;
  }
  if (!held || !pressActive_) {
    pressActive_ = false;
    panning_ = false;
    return;
  }
  if (blocked_) return;
  // lastPosition_ stays put inside the dead zone, so the first request includes the distance held
  // back. With a radius of 10, a press at x = 100 moving to 106 and then 112 sends nothing, then
  // 12 pixels.
  if (!panning_ && engine::Vector2::Distance(pressPosition_, position) <= deadZoneRadius) return;
  panning_ = true;
  const engine::Vector2 delta = position - lastPosition_;
  lastPosition_ = position;
  const float height = static_cast<float>(engine::Screen::height());
  if (height > 0 && (delta.x != 0 || delta.y != 0))
    _mapInputAction->OnMoveCamera.Invoke(delta.x / height, delta.y / height);
}

void CameraGestureInput::Pinch() {
  const engine::Touch a = engine::Input::GetTouch(0);
  const engine::Touch b = engine::Input::GetTouch(1);
  const float now = engine::Vector2::Distance(a.position, b.position);
  // Fingers 300 pixels apart before and 200 now, on a screen 1000 high, give 0.1 times
  // pinchZoomScale.
  const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float height = static_cast<float>(engine::Screen::height());
  if (height <= 0 || now == before) return;
  _mapInputAction->OnZoomCamera.Invoke((before - now) / height * pinchZoomScale);
}

}  // namespace InVillage
