// Moves and zooms the battle's orthographic camera directly, from the
// player's touches (the mouse in the window): one moving finger pans, two
// pan by the second finger and pinch-zoom within the asset's size range.
// After every frame's updates the camera eases toward where the pan sent it
// (more slowly zoomed in) and is held inside the clamp bounds; its height
// does not change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/battle/camera/BattleCameraInput.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace InVillage {
class CameraData;
}

namespace WarZone {

using CameraData = InVillage::CameraData;

class WarZoneCameraController : public engine::MonoBehaviour {
 public:
  engine::Camera* MainCamera() const { return _mainCamera; }
  bool CanCameraMove() const { return _canCameraMove; }
  void SetCanCameraMove(bool value) { _canCameraMove = value; }

  void OnMoveCameraHandler();
  void OnZoomCameraHandler();
  void ClampCameraPosition();
  // (size - min) / (max - min).
  float CameraSizeRatio() const;

  engine::Vector3 TargetPosition() const { return _targetPosition; }

  // Authored.
  CameraData* data = nullptr;
  float _clampXMin = 0;
  float _clampXMax = 0;
  float _clampZMin = 0;
  float _clampZMax = 0;
  BattleCameraInput input;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool _canCameraMove = true;
  engine::Camera* _mainCamera = nullptr;
  engine::Transform* _cameraTransform = nullptr;
  engine::Vector3 _targetPosition;
  float _orthographicSizeRatio = 1;
  BattleCameraInput::Frame _frame;
};

}  // namespace WarZone
