/*
 * Reduces touches or the mouse to one Frame per call and holds the camera arithmetic that uses it.
 * Read falls back to ReadMouse only when there is no touch, and ReadMouse measures a drag from the
 * position stored by the call before. The BattleCamera functions keep no state: they turn a Frame
 * into a pan target and a lens size, and ease a transform toward its target.
 */
#include "game/battle/camera/BattleCameraInput.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/village/camera/CameraData.h"
#include "game/village/map/MapHelper.h"

namespace WarZone {

void BattleCameraInput::Reset() { dragging_ = false; }

BattleCameraInput::Frame BattleCameraInput::Read() {
  const int touches = engine::Input::touchCount();
  if (touches == 0) return ReadMouse();
  // A touch ends a mouse drag, so a button still held afterwards cannot jump from an old position;
  // it takes a new press.
  dragging_ = false;
  Frame frame;
  const engine::Touch moving = engine::Input::GetTouch(touches >= 2 ? 1 : 0);
  if (moving.phase == engine::TouchPhase::Moved) {
    frame.moved = true;
    frame.delta = moving.deltaPosition;
  }
  if (touches >= 2) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    frame.pinch = true;
    // Position minus delta is where the finger was. Fingers now at x 100 and 300 that moved by -10
    // and 10 were at 110 and 290, so the distance went from 180 to 200.
    frame.previousDistance = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    frame.currentDistance = engine::Vector2::Distance(a.position, b.position);
  }
  return frame;
}

BattleCameraInput::Frame BattleCameraInput::ReadMouse() {
  Frame frame;
  const engine::Vector3 m = engine::Input::mousePosition();
  const engine::Vector2 mouse{m.x, m.y};
  if (engine::Input::GetMouseButtonDown(0)) {
    dragging_ = true;
    // Decided at the press and kept for the whole drag, so sliding off the interface does not
    // begin a pan.
    blocked_ = InVillage::Map::MapHelper::IsPointerOverUI();
    lastMouse_ = mouse;
  } else if (!engine::Input::GetMouseButton(0)) {
    dragging_ = false;
  } else if (dragging_) {
    const engine::Vector2 delta = mouse - lastMouse_;
    lastMouse_ = mouse;
    if (!blocked_ && (delta.x != 0 || delta.y != 0)) {
      frame.moved = true;
      frame.delta = delta;
    }
  }
  const float scroll = engine::Input::mouseScrollDelta().y;
  if (scroll != 0) {
    frame.pinch = true;
    // Only the change counts; both stay positive.
    frame.previousDistance = (std::abs(scroll) + 1) * wheelPinchPixels;
    // With wheelPinchPixels 1, a scroll of 2 gives 3 then 5, and a scroll of -2 gives 3 then 1.
    frame.currentDistance = frame.previousDistance + scroll * wheelPinchPixels;
  }
  return frame;
}

namespace BattleCamera {

namespace {
constexpr float kPixelStep = -0.059f;
}

// Starts from the current position, not from an earlier target, so pans do not add up. The
// negative pixel step sends the transform against the finger.
engine::Vector3 PanTarget(const engine::Transform* moved, engine::Vector2 delta, const InVillage::CameraData& data) {
  const engine::Vector3 local{delta.x * kPixelStep, 0, delta.y * kPixelStep * data.cameraZMoveMultiplier};
  const engine::Vector3 step = moved->rotation() * local;
  const float k = data.AdjustMoveSpeed();
  const engine::Vector3 p = moved->position();
  return {p.x + step.x * k, p.y, p.z + step.z * k};
}

// Spreading fingers shrinks the size. From size 10, a spread from 180 to 200 with dt 0.02 and zoom
// speed 1 wants 9.6; zoomLerpSpeed 10 takes a fifth of the way, giving 9.92.
float ZoomedSize(float size, const BattleCameraInput::Frame& frame, const InVillage::CameraData& data, float dt) {
  const float wanted =
      engine::Mathf::Clamp(size + (frame.previousDistance - frame.currentDistance) * dt * data.AdjustZoomSpeed(),
                           data.minOrthographicSize, data.maxOrthographicSize);
  return size + (wanted - size) * engine::Mathf::Clamp01(dt * data.zoomLerpSpeed);
}

void Follow(engine::Transform* moved, engine::Vector3 target, float ratio, const InVillage::CameraData& data,
            float dt) {
  // Clamped to 1 so that a long frame lands on the target instead of passing it.
  const float t = engine::Mathf::Clamp01(ratio * dt * data.AdjustMoveSpeed());
  const engine::Vector3 p = moved->position();
  moved->setPosition(p + (target - p) * t);
}

}  // namespace BattleCamera

}  // namespace WarZone
