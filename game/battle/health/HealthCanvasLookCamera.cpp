/*
 * Keeps one health display turned along the main camera's view. It registers itself with the look
 * manager, which then calls Face every frame; LookAtCamera does the same turn for this display
 * alone.
 */
#include "game/battle/health/HealthCanvasLookCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/health/HealthCanvasLookManager.h"

namespace WarZone {

void HealthCanvasLookCamera::Construct(HealthCanvasLookManager* healthCanvasLookManager) {
  _healthCanvasLookManager = healthCanvasLookManager;
}

void HealthCanvasLookCamera::OnEnable() {
  _mainCamera = engine::Camera::main();
  // Registration needs the manager to be set already, so Construct has to run before the display
  // is enabled.
  if (_healthCanvasLookManager) _healthCanvasLookManager->AssignSoldierCanvas(this);
}

void HealthCanvasLookCamera::OnDestroy() {
  // The manager holds raw pointers, so a destroyed display must be taken out.
  if (_healthCanvasLookManager) _healthCanvasLookManager->UnAssignSoldierCanvas(this);
}

void HealthCanvasLookCamera::LookAtCamera() {
  // A camera that went (or came later) is looked up again.
  if (!_mainCamera.usable()) _mainCamera = engine::Camera::main();
  engine::Camera* camera = _mainCamera.get();
  if (!camera) return;
  engine::Transform* turned = canvas ? canvas : transform();
  turned->LookAt(turned->position() + camera->transform()->forward());
}

void HealthCanvasLookCamera::Face(const engine::Quaternion& look) {
  (canvas ? canvas : transform())->setRotation(look);
}

}  // namespace WarZone
