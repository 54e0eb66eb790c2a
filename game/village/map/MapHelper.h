// Turns screen points into grid cells: a ray from the village camera through
// the point meets the ground plane y = 0, and the hit rounds (halves to even)
// to a cell. Also answers whether the pointer is over the UI. The camera and
// the detection value stay until the next Initialize; the camera is held
// weakly, so a scene that ends leaves no dangling camera behind.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace InVillage::Map {

class MapHelper {
 public:
  // Takes the scene's main camera and the detection value (the ray's reach;
  // 0 or less reaches without limit).
  static void Initialize(int detectionLayer);
  // Uses this camera instead of the main one.
  static void Initialize(engine::Camera* camera, int detectionLayer);

  // The cell under the screen point; true when it lies on the grid. Over
  // the UI (unless ignoreUIInput) or with no ground hit: false, cell (0, 0).
  // An off-grid hit still writes its cell.
  static bool IsInMap(engine::Vector3 screenPoint, engine::Vector2Int& cell, bool ignoreUIInput);
  // The cell under the screen centre, for UI build buttons: false unless the
  // pointer is over the UI. Admits x, y <= 66 with no lower bound.
  static bool GetMidPointForCamera(engine::Vector2Int& cell);
  // The hit cell lies within buildMidPoint +- scale / 2 (and x, y <= 66);
  // false over the UI or without a hit.
  static bool IsInBuildNode(engine::Vector3 screenPoint, engine::Vector2Int buildMidPoint, int scale);

  // The primary pointer (the mouse, or the first touch) is over a UI element.
  static bool IsPointerOverUI();
  // Where the ray through the screen point meets the ground within reach.
  static bool RaycastGround(engine::Vector3 screenPoint, engine::Vector3& hitPoint);

  static engine::Camera* camera();
  static int detectionLayer() { return detectionLayer_; }

 private:
  static inline engine::WeakRef<engine::Camera> camera_;
  static inline int detectionLayer_ = 0;
};

}  // namespace InVillage::Map
