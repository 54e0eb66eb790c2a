// Moves the follow target of the battle's virtual camera and zooms that
// camera's lens, from the same gestures as the direct controller. After
// every frame's updates the target eases toward where the pan sent it and
// its local position is kept inside the border the lens leaves, local z at
// -25.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/camera/BattleCameraInput.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace InVillage {
class CameraData;
}

namespace WarZone {

class WarzoneTargetController : public engine::MonoBehaviour {
 public:
  static constexpr float kLocalZ = -25.0f;

  bool CanCameraMove() const { return _canCameraMove; }
  void SetCanCameraMove(bool value) { _canCameraMove = value; }

  void OnMoveCameraHandler();
  void OnZoomCameraHandler();

  engine::Vector3 TargetPosition() const { return _targetPosition; }

  // Authored.
  InVillage::CameraData* data = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;
  BattleCameraInput input;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ClampLocalPosition();

  bool _canCameraMove = true;
  engine::Transform* _targetTransform = nullptr;
  engine::Vector3 _targetPosition;
  float _orthographicSizeRatio = 1;
  BattleCameraInput::Frame _frame;
};

}  // namespace WarZone
