// A virtual camera: a pose (its object's position and rotation) and a lens
// (orthographicSize). After every LateUpdate of the frame, the live one — the
// enabled virtual camera with the highest priority, the latest enabled among
// equals — puts its pose and lens size on Camera::main(). Zooming is writing
// orthographicSize; moving is moving its object.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class VirtualCameraRegistry;

class VirtualCamera : public MonoBehaviour {
 public:
  ~VirtualCamera() override;

  float orthographicSize = 5;
  int priority = 10;

  // The screen's width over its height.
  float aspect() const;
  static VirtualCamera* live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCameraRegistry* registry_ = nullptr;
};

}  // namespace engine
