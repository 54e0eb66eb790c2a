/*
 * Eases its own transform toward a goal set by move events, while zoom events change the virtual
 * camera's lens size directly. LateUpdate eases in world space first and clamps in local space
 * after, so the border is relative to the parent. The limits are worked out from the current lens
 * size each frame, so zooming out narrows them even when nobody pans.
 */
#include "game/village/camera/TargetController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/village/camera/CameraData.h"
#include "game/village/hubs/MapInputAction.h"

namespace InVillage {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

namespace {
// Lower bound first: an empty range (lo > hi) gives lo to values below it.
float ClampLowFirst(float v, float lo, float hi) {
  // In an empty range with lo = 3 and hi = -3, a value of 0 gives 3 and a value of 5 gives -3.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void TargetController::Construct(MapInputAction* mapInputAction) { _mapInputAction = mapInputAction; }

void TargetController::Start() {
  if (virtualCamera && data) _orthographicSizeRatio = virtualCamera->orthographicSize / data->maxOrthographicSize;
  // The goal begins where the target stands, so the first frames do not move it.
  _targetPosition = transform()->position();
}

void TargetController::OnEnable() {
  if (!_mapInputAction) return;
  _subscriptions.push_back(
      _mapInputAction->OnMoveCamera.Add([this](float dx, float dy) { OnMoveCameraHandler(dx, dy); }));
  _subscriptions.push_back(_mapInputAction->OnZoomCamera.Add([this](float delta) { OnZoomCameraHandler(delta); }));
}

void TargetController::OnDisable() { _subscriptions.clear(); }

void TargetController::OnMoveCameraHandler(float dx, float dy) {
  if (!data) return;
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  const engine::Vector3 v = t->rotation() * engine::Vector3{-dx, 0, -dy * data->cameraZMoveMultiplier};
  const float speed = data->AdjustMoveSpeed();
  // Built from the present position and not from the old goal, so requests replace one another and
  // do not add up.
  _targetPosition = {p.x + v.x * speed, p.y, p.z + v.z * speed};
}

void TargetController::OnZoomCameraHandler(float delta) {
  if (!virtualCamera || !data) return;
  const float dt = engine::Time::deltaTime();
  float& size = virtualCamera->orthographicSize;
  const float wanted =
      Clamp(size + dt * delta * data->AdjustZoomSpeed(), data->minOrthographicSize, data->maxOrthographicSize);
  size = size + (wanted - size) * Clamp01(dt * data->zoomLerpSpeed);
}

void TargetController::LateUpdate() {
  if (!virtualCamera || !data) return;
  _orthographicSizeRatio = virtualCamera->orthographicSize / data->maxOrthographicSize;
  // The size ratio slows the easing when zoomed in: at half the maximum size the factor is half of
  // what it is at full size, before the cut to 1.
  const float t = Clamp01(engine::Time::deltaTime() * data->AdjustMoveSpeed() * _orthographicSizeRatio);
  engine::Transform* tr = transform();
  const engine::Vector3 p = tr->position();
  tr->setPosition(p + (_targetPosition - p) * t);
  ClampLocalPosition();
}

void TargetController::ClampLocalPosition() {
  // Relies on LateUpdate having checked virtualCamera and data. A size of 4.66 gives h = 2, and an
  // aspect of 2.33 then gives w = 4; a border of (10, 6) leaves x from -6 to 6 and y from -4 to 4.
  const float h = virtualCamera->orthographicSize / 2.33f;
  const float w = 2.0f * h * virtualCamera->aspect() / 2.33f;
  engine::Vector3 local = transform()->localPosition();
  local.x = ClampLowFirst(local.x, w - data->border.x, data->border.x - w);
  local.y = ClampLowFirst(local.y, h - data->border.y, data->border.y - h);
  // Rewritten each frame because the easing above can shift local z.
  local.z = -25.0f;
  transform()->setLocalPosition(local);
}

}  // namespace InVillage
