// Steers the follow target of the village's virtual camera (in this engine
// the virtual camera's own object, or an object it sits under): move
// requests set where the target heads, zoom requests ease the lens size
// within the asset's range, and after every frame's updates the target eases
// toward its goal and its local position is kept inside the border that the
// lens leaves (local z fixed at -25).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class VirtualCamera;
}

namespace InVillage {

class CameraData;
class MapInputAction;

class TargetController : public engine::MonoBehaviour {
 public:
  void Construct(MapInputAction* mapInputAction);

  void OnMoveCameraHandler(float dx, float dy);
  void OnZoomCameraHandler(float delta);

  engine::Vector3 TargetPosition() const { return _targetPosition; }

  // Authored.
  CameraData* data = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ClampLocalPosition();

  MapInputAction* _mapInputAction = nullptr;
  engine::Vector3 _targetPosition;
  float _orthographicSizeRatio = 1;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage
