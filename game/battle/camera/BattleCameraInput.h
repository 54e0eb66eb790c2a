// What the battle cameras read of the player's input each frame, in touch
// terms: the moving finger's movement and the pinch's two distances. Real
// touches are taken as they are. Without touches the mouse stands in: a
// left-button drag that began off the interface is the moving finger, and
// the wheel is a pinch (forward spreads the fingers, zooming in).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace InVillage {
class CameraData;
}

namespace WarZone {

class BattleCameraInput {
 public:
  struct Frame {
    // A moving finger and its movement since the last frame, in pixels.
    bool moved = false;
    engine::Vector2 delta;
    // Two fingers: their distance before this frame's movement and now.
    bool pinch = false;
    float previousDistance = 0;
    float currentDistance = 0;
  };

  // Call once per frame.
  Frame Read();
  // Forgets a drag under way (the controller was disabled).
  void Reset();

  // Pixels of pinch per wheel notch: 1 gives a notch the step the village
  // camera's wheel takes with the same tuning.
  float wheelPinchPixels = 1;

 private:
  Frame ReadMouse();

  bool dragging_ = false;
  bool blocked_ = false;
  engine::Vector2 lastMouse_;
};

// The steps both battle cameras share.
namespace BattleCamera {
// Where a pan by `delta` pixels sends `moved` (its height kept).
engine::Vector3 PanTarget(const engine::Transform* moved, engine::Vector2 delta, const InVillage::CameraData& data);
// The size after one frame of pinching from `size`: toward the pinch's
// clamped size by the frame's share of the zoom easing.
float ZoomedSize(float size, const BattleCameraInput::Frame& frame, const InVillage::CameraData& data, float dt);
// Moves `moved` toward `target` by the frame's share, slower zoomed in.
void Follow(engine::Transform* moved, engine::Vector3 target, float ratio, const InVillage::CameraData& data, float dt);
}  // namespace BattleCamera

}  // namespace WarZone
