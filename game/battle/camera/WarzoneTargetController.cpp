/*
 * Moves its own transform as the follow target and changes the virtual camera's lens size. Update
 * stores the pan target and zooms, and LateUpdate eases the transform and then limits its local
 * position. Because the limits come from the lens size, a zoom changes them within the same frame.
 */
#include "game/battle/camera/WarzoneTargetController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/village/camera/CameraData.h"

namespace WarZone {

namespace {
// Lower bound first: a lens wider than the border gives the lower bound.
float ClampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void WarzoneTargetController::Awake() { _targetTransform = transform(); }

void WarzoneTargetController::Start() {
  _targetPosition = _targetTransform->position();
  if (virtualCamera && data) _orthographicSizeRatio = virtualCamera->orthographicSize / data->maxOrthographicSize;
}

void WarzoneTargetController::OnDisable() { input.Reset(); }

void WarzoneTargetController::Update() {
  // Comes before the lock check so that the stored mouse position stays current while movement is
  // locked.
  _frame = input.Read();
  if (!_canCameraMove) return;
  OnMoveCameraHandler();
  OnZoomCameraHandler();
}

void WarzoneTargetController::OnMoveCameraHandler() {
  if (!data || !_frame.moved) return;
  _targetPosition = BattleCamera::PanTarget(_targetTransform, _frame.delta, *data);
}

void WarzoneTargetController::OnZoomCameraHandler() {
  if (!data || !virtualCamera || !_frame.pinch) return;
  float& size = virtualCamera->orthographicSize;
  _orthographicSizeRatio = size / data->maxOrthographicSize;
  size = BattleCamera::ZoomedSize(size, _frame, *data, engine::Time::deltaTime());
}

void WarzoneTargetController::LateUpdate() {
  // ClampLocalPosition uses data and virtualCamera unchecked and relies on this test.
  if (!_canCameraMove || !data || !virtualCamera) return;
  _orthographicSizeRatio = virtualCamera->orthographicSize / data->maxOrthographicSize;
  BattleCamera::Follow(_targetTransform, _targetPosition, _orthographicSizeRatio, *data, engine::Time::deltaTime());
  ClampLocalPosition();
}

void WarzoneTargetController::ClampLocalPosition() {
  // The lens takes h and w off each side of the border. Size 2.33 and aspect 2.33 give h 1 and w
  // 2, so a border of 10 by 5 leaves x from -8 to 8 and y from -4 to 4.
  const float h = virtualCamera->orthographicSize / 2.33f;
  const float w = 2.0f * h * virtualCamera->aspect() / 2.33f;
  engine::Vector3 local = _targetTransform->localPosition();
  local.x = ClampLowFirst(local.x, w - data->border.x, data->border.x - w);
  local.y = ClampLowFirst(local.y, h - data->border.y, data->border.y - h);
  // Follow moves the world position, which can shift local z, so it is put back every frame.
  local.z = kLocalZ;
  _targetTransform->setLocalPosition(local);
}

}  // namespace WarZone
