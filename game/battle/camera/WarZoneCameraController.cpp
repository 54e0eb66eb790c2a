/*
 * Pans and zooms the camera on its own object. Update turns the frame's input into a target
 * position and a new lens size, then LateUpdate eases the transform toward that target and clamps
 * it. The zoom writes the camera's size at once, while a pan only moves _targetPosition.
 */
#include "game/battle/camera/WarZoneCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/village/camera/CameraData.h"

namespace WarZone {

void WarZoneCameraController::Awake() {
  _mainCamera = gameObject()->GetComponent<engine::Camera>();
  _cameraTransform = transform();
}

void WarZoneCameraController::Start() {
  // Without this the first LateUpdate would start easing toward a default position.
  _targetPosition = _cameraTransform->position();
  if (_mainCamera && data) _orthographicSizeRatio = _mainCamera->orthographicSize / data->maxOrthographicSize;
}

void WarZoneCameraController::OnDisable() { input.Reset(); }

void WarZoneCameraController::Update() {
  // Read even while movement is locked, so a drag held through the lock does not jump when it
  // ends.
  _frame = input.Read();
  if (!_canCameraMove) return;
  OnMoveCameraHandler();
  OnZoomCameraHandler();
}

void WarZoneCameraController::OnMoveCameraHandler() {
  if (!data || !_frame.moved) return;
  _targetPosition = BattleCamera::PanTarget(_cameraTransform, _frame.delta, *data);
}

void WarZoneCameraController::OnZoomCameraHandler() {
  if (!data || !_mainCamera || !_frame.pinch) return;
  float& size = _mainCamera->orthographicSize;
  _orthographicSizeRatio = size / data->maxOrthographicSize;
  size = BattleCamera::ZoomedSize(size, _frame, *data, engine::Time::deltaTime());
}

void WarZoneCameraController::LateUpdate() {
  if (!_canCameraMove || !data || !_mainCamera) return;
  // Taken after this frame's zoom. At half the maximum size the ratio is 0.5, which halves the
  // follow speed.
  _orthographicSizeRatio = _mainCamera->orthographicSize / data->maxOrthographicSize;
  BattleCamera::Follow(_cameraTransform, _targetPosition, _orthographicSizeRatio, *data, engine::Time::deltaTime());
  ClampCameraPosition();
}

// Holds only the transform. The target may lie outside the bounds, and the camera then rests at
// the edge.
void WarZoneCameraController::ClampCameraPosition() {
  engine::Vector3 p = _cameraTransform->position();
  p.x = engine::Mathf::Clamp(p.x, _clampXMin, _clampXMax);
  p.z = engine::Mathf::Clamp(p.z, _clampZMin, _clampZMax);
  _cameraTransform->setPosition(p);
}

// Gives 0 at the smallest size and 1 at the largest: with 5 to 15, size 10 gives 0.5. It is also 0
// without a camera or data.
float WarZoneCameraController::CameraSizeRatio() const {
  if (!_mainCamera || !data) return 0;
  return (_mainCamera->orthographicSize - data->minOrthographicSize) /
         (data->maxOrthographicSize - data->minOrthographicSize);
}

}  // namespace WarZone
