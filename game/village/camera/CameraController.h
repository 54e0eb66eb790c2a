// Steers the village's orthographic camera object itself: the map input
// hub's move requests set where it heads (from its present position), zoom
// requests ease its orthographic size within the asset's range, and after
// every frame's updates it eases toward the target (faster when zoomed out)
// and is clamped to the authored x and z ranges. The hub's OnHoldInput holds
// it: move requests are ignored while the last value raised is false (the
// tutorial holds the camera); it starts free.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace InVillage {

class CameraData;
class MapInputAction;

class CameraController : public engine::MonoBehaviour {
 public:
  void Construct(MapInputAction* mapInputAction);

  // A screen-space delta; each request restarts from the present position.
  void OnMoveCameraHandler(float dx, float dy);
  // A positive delta widens the view.
  void OnZoomCameraHandler(float delta);
  // (size - min) / (max - min).
  float CameraSizeRatio() const;
  void ClampCameraPosition();

  engine::Vector3 TargetPosition() const { return _targetPosition; }
  bool InputFree() const { return _inputFree; }

  // Authored. Left at zero the clamp holds the camera at x = 0, z = 0.
  CameraData* data = nullptr;
  float _clampXMin = 0;
  float _clampXMax = 0;
  float _clampZMin = 0;
  float _clampZMax = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Camera* LiveCamera() const;

  engine::WeakRef<engine::Camera> _camera;
  MapInputAction* _mapInputAction = nullptr;
  engine::Vector3 _targetPosition;
  float _orthographicSizeRatio = 1;
  bool _inputFree = true;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage
