/*
 * Turns all registered health displays with a single per-frame subscription. Registering a display
 * starts the subscription, OnFrame works out one rotation from the main camera and hands it to
 * each display, and an empty set ends the work.
 */
#include "game/battle/health/HealthCanvasLookManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameHub.h"
#include "game/battle/health/HealthCanvasLookCamera.h"

namespace WarZone {

HealthCanvasLookManager::~HealthCanvasLookManager() {
  // Displays left registered (alive: they leave when destroyed) must not
  // call into a freed service.
  for (HealthCanvasLookCamera* canvas : _healthCanvases) canvas->_healthCanvasLookManager = nullptr;
}

void HealthCanvasLookManager::AssignSoldierCanvas(HealthCanvasLookCamera* canvas) {
  if (!canvas) return;
  // A set, so a display enabled several times is still held and turned once.
  _healthCanvases.insert(canvas);
  ProcessLookCamera();
}

void HealthCanvasLookManager::UnAssignSoldierCanvas(HealthCanvasLookCamera* canvas) { _healthCanvases.erase(canvas); }

bool HealthCanvasLookManager::Contains(const HealthCanvasLookCamera* canvas) const {
  return _healthCanvases.contains(const_cast<HealthCanvasLookCamera*>(canvas));
}

void HealthCanvasLookManager::ProcessLookCamera() {
  // The old subscription goes first, so OnFrame runs once a frame however many displays register.
  _disposable.Dispose();
  _disposable = engine::rx::FrameHub::Current().Subscribe([this](int64_t) { OnFrame(); });
}

void HealthCanvasLookManager::CancelTimer() { _disposable.Dispose(); }

void HealthCanvasLookManager::OnFrame() {
  if (_healthCanvases.empty()) {
    CancelTimer();
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  // The subscription is kept without a camera, so turning resumes on the first frame that has one.
  if (!camera) return;
  // Looking at position + forward is looking along forward, whatever the position.
  const engine::Quaternion look = engine::Quaternion::LookRotation(camera->transform()->forward());
  for (HealthCanvasLookCamera* canvas : _healthCanvases) canvas->Face(look);
}

}  // namespace WarZone
