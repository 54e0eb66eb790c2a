/*
 * Moves the main camera in two stages: a move event only records a goal, and LateUpdate covers
 * part of the way there each frame before clamping. Zoom is not deferred in this way, as its
 * handler changes the orthographic size at once. Construct must come before OnEnable, or no hub
 * event is heard.
 */
#include "game/village/camera/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/village/camera/CameraData.h"
#include "game/village/hubs/MapInputAction.h"

namespace InVillage {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

void CameraController::Construct(MapInputAction* mapInputAction) { _mapInputAction = mapInputAction; }

void CameraController::Awake() { _camera = engine::Camera::main(); }

// The camera is held weakly and may be gone before this component, so callers ask here on each use
// and must accept null.
engine::Camera* CameraController::LiveCamera() const { return _camera.usable() ? _camera.get() : nullptr; }

void CameraController::Start() {
  engine::Camera* cam = LiveCamera();
  if (!cam || !data) return;
  _orthographicSizeRatio = cam->orthographicSize / data->maxOrthographicSize;
  // Starting with the goal at the camera's own position keeps LateUpdate from dragging it
  // elsewhere before the first move request.
  _targetPosition = cam->transform()->position();
}

void CameraController::OnEnable() {
  if (!_mapInputAction) return;
  _subscriptions.push_back(
      _mapInputAction->OnMoveCamera.Add([this](float dx, float dy) { OnMoveCameraHandler(dx, dy); }));
  _subscriptions.push_back(_mapInputAction->OnZoomCamera.Add([this](float delta) { OnZoomCameraHandler(delta); }));
  _subscriptions.push_back(_mapInputAction->OnHoldInput.Add([this](bool free) { _inputFree = free; }));
}

void CameraController::OnDisable() { _subscriptions.clear(); }

void CameraController::OnMoveCameraHandler(float dx, float dy) {
  if (!_inputFree) return;
  engine::Camera* cam = LiveCamera();
  if (!cam || !data) return;
  engine::Transform* t = cam->transform();
  const engine::Vector3 p = t->position();
  // The drag is negated so the camera moves against the finger: dx = 0.1 gives x = -0.1 before
  // rotation. The rotated y is dropped below, which keeps the camera's height.
  const engine::Vector3 v = t->rotation() * engine::Vector3{-dx, 0, -dy * data->cameraZMoveMultiplier};
  const float speed = data->AdjustMoveSpeed();
  _targetPosition = {p.x + v.x * speed, p.y, p.z + v.z * speed};
}

void CameraController::OnZoomCameraHandler(float delta) {
  engine::Camera* cam = LiveCamera();
  if (!cam || !data) return;
  const float dt = engine::Time::deltaTime();
  float& size = cam->orthographicSize;
  _orthographicSizeRatio = size / data->maxOrthographicSize;
  // Size 10, dt 0.02 and delta times zoom speed 50 give a wanted size of 11, if in range. A
  // zoomLerpSpeed of 5 then takes a tenth of that step, to 10.1.
  const float wanted =
      Clamp(size + dt * delta * data->AdjustZoomSpeed(), data->minOrthographicSize, data->maxOrthographicSize);
  size = size + (wanted - size) * Clamp01(dt * data->zoomLerpSpeed);
}

float CameraController::CameraSizeRatio() const {
  engine::Camera* cam = LiveCamera();
  if (!cam || !data) return 0;
  return (cam->orthographicSize - data->minOrthographicSize) / (data->maxOrthographicSize - data->minOrthographicSize);
}

void CameraController::LateUpdate() {
  engine::Camera* cam = LiveCamera();
  if (!cam || !data) return;
  _orthographicSizeRatio = cam->orthographicSize / data->maxOrthographicSize;
  // A product of 0.25 covers a quarter of the remaining distance; one of 1.5 is cut to 1, so a
  // long frame lands on the goal without overshooting.
  const float t = Clamp01(engine::Time::deltaTime() * data->AdjustMoveSpeed() * _orthographicSizeRatio);
  engine::Transform* tr = cam->transform();
  const engine::Vector3 p = tr->position();
  tr->setPosition(p + (_targetPosition - p) * t);
  ClampCameraPosition();
}

void CameraController::ClampCameraPosition() {
  engine::Camera* cam = LiveCamera();
  if (!cam) return;
  engine::Transform* tr = cam->transform();
  engine::Vector3 p = tr->position();
  p.x = Clamp(p.x, _clampXMin, _clampXMax);
  p.z = Clamp(p.z, _clampZMin, _clampZMax);
  tr->setPosition(p);
}

}  // namespace InVillage
