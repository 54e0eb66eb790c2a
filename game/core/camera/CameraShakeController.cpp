/*
 * Turns camera shake events into rotation tweens on the camera and puts its starting rotation back
 * afterwards. Awake records that rotation and builds the handler, which OnEnable and OnDisable
 * then add to and take off the event bus. Event and key both end in Shake, which keeps each tween
 * in a list so that teardown can kill it.
 */
#include "game/core/camera/CameraShakeController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/events/EventBusProvider.h"

namespace Core {

CameraShakeController::~CameraShakeController() {
  // Also for a component that never awoke: no callback may reach it later.
  for (auto& shake : shakes_) shake.Kill();
  // The bus was given a raw pointer to the handler, so it must be taken off before the handler is
  // freed with this object.
  if (subscribed_)
    Events::EventBusProvider::Instance().UnSubscribe<Events::CameraShakeEvent>(_cameraShakeHandler.get());
}

void CameraShakeController::Awake() {
  if (cameraTransform) {
    camera_ = engine::WeakRef<engine::GameObject>(cameraTransform->gameObject());
    _cameraStartRotation = cameraTransform->rotation();
  }
  _cameraShakeHandler = std::make_unique<CameraShakeHandler>([this](Events::CameraShakeEvent e) { CameraShake(e); });
}

void CameraShakeController::OnEnable() {
  // Needs the handler made in Awake; the flag keeps one subscription per enable.
  if (!_cameraShakeHandler || subscribed_) return;
  Events::EventBusProvider::Instance().Subscribe<Events::CameraShakeEvent>(_cameraShakeHandler.get());
  subscribed_ = true;
}

void CameraShakeController::OnDisable() {
  // Only the subscription ends here; shakes already running go on until they complete or the
  // component is destroyed.
  if (!subscribed_) return;
  Events::EventBusProvider::Instance().UnSubscribe<Events::CameraShakeEvent>(_cameraShakeHandler.get());
  subscribed_ = false;
}

void CameraShakeController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::T)) ShakeTest();
}

void CameraShakeController::OnDestroy() { EndShakes(); }

void CameraShakeController::CameraShake(Events::CameraShakeEvent e) {
  (void)e;
  Shake();
}

void CameraShakeController::ShakeTest() { Shake(); }

size_t CameraShakeController::activeShakes() const {
  size_t n = 0;
  for (auto& shake : shakes_)
    if (shake.IsActive()) ++n;
  return n;
}

void CameraShakeController::Shake() {
  // Without shake data or a usable camera the request is dropped, not queued.
  if (!data || !camera_.usable()) return;
  // Finished tweens are dropped here, before each new one, so the list does not grow with every
  // shake.
  std::erase_if(shakes_, [](const engine::tween::Tween& shake) { return !shake.IsActive(); });
  engine::tween::Tween shake = engine::tween::ShakeRotation(cameraTransform, data->duration, data->strength,
                                                            data->vibrato, data->randomness, true);
  shake.SetEase(data->ease).OnComplete([this] { RestoreRotation(); });
  shakes_.push_back(shake);
}

void CameraShakeController::RestoreRotation() {
  // Checks the weak reference first, because cameraTransform is a raw pointer that dangles once
  // the camera's object is gone.
  if (camera_.alive()) cameraTransform->setRotation(_cameraStartRotation);
}

void CameraShakeController::EndShakes() {
  bool running = false;
  for (auto& shake : shakes_)
    if (shake.IsActive()) {
      running = true;
      shake.Kill();
    }
  shakes_.clear();
  // Restores once after all kills, and only if a shake was cut short; otherwise the camera keeps
  // whatever rotation it has now.
  if (running) RestoreRotation();
}

}  // namespace Core
