// Shakes the camera's rotation once per CameraShakeEvent (and on the T key),
// shaped by its CameraShakeData. Each shake sets the rotation the camera had
// when the component awoke back when it completes; overlapping shakes run
// side by side. Shakes end with the component, which then puts the camera
// back as well.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/camera/CameraShakeData.h"
#include "game/core/camera/CameraShakeHandler.h"

namespace Core {

class CameraShakeController final : public engine::MonoBehaviour {
 public:
  ~CameraShakeController() override;

  // The handler's action.
  void CameraShake(Events::CameraShakeEvent e);
  // The same shake without an event (the debug key).
  void ShakeTest();

  // Shakes still running (tests).
  size_t activeShakes() const;

  // Authored.
  CameraShakeData* data = nullptr;
  engine::Transform* cameraTransform = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Shake();
  void RestoreRotation();
  void EndShakes();

  engine::Quaternion _cameraStartRotation;
  std::unique_ptr<CameraShakeHandler> _cameraShakeHandler;
  // The camera may live on another object and go first.
  engine::WeakRef<engine::GameObject> camera_;
  std::vector<engine::tween::Tween> shakes_;
  bool subscribed_ = false;
};

}  // namespace Core
