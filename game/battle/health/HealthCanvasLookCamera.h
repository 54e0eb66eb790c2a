// A health display that the look-at service keeps facing the way the camera
// looks. It registers when enabled and leaves when destroyed; a display only
// disabled stays registered (its object is inactive, so nothing shows).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace WarZone {

class HealthCanvasLookManager;

class HealthCanvasLookCamera : public engine::MonoBehaviour {
 public:
  void Construct(HealthCanvasLookManager* healthCanvasLookManager);
  // Turns `canvas` (its own transform when unset) to look along the main
  // camera's forward.
  void LookAtCamera();
  // Sets the world rotation every display shares this frame (worked out once
  // by the service, as all look along the same camera).
  void Face(const engine::Quaternion& look);

  // Authored: the display object that is turned.
  engine::Transform* canvas = nullptr;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class HealthCanvasLookManager;

  HealthCanvasLookManager* _healthCanvasLookManager = nullptr;
  engine::WeakRef<engine::Camera> _mainCamera;
};

}  // namespace WarZone
