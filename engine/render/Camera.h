// A camera: the view from its transform (position, rotation; it looks along
// its forward, +z) onto the whole screen. Orthographic by default:
// orthographicSize is half the view height in world units and the width
// follows the screen's aspect. Perspective cameras use fieldOfView (the
// vertical angle in degrees).
//
// A camera with a targetTexture draws into that picture instead of the
// screen (a UI RawImage shows it); its pixel size and aspect are the
// picture's. cullingMask holds one bit per object layer it draws.
//
// Screen points are pixels with the origin at the bottom-left; their z is the
// distance in front of the camera along its forward axis.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class CameraRegistry;
namespace render {
class RenderTexture;
}

class Camera : public MonoBehaviour {
 public:
  ~Camera() override;

  // The first enabled camera tagged "MainCamera" (in the order they were
  // enabled), or nullptr.
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = ~0u;
  // Shared with the image that shows it.
  std::shared_ptr<render::RenderTexture> targetTexture;

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
  // The enabled camera drawing into `texture`, or nullptr.
  static Camera* ForTarget(const render::RenderTexture* texture);

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Viewport: (0,0) bottom-left to (1,1) top-right; z as for screen points.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector3 screen) const;

  // Changes whenever the view (the transform's world position and rotation,
  // the projection fields, the screen size) is found changed since it was
  // last asked; no two cameras share one. A projection kept with it stays
  // right while it is the same.
  uint64_t viewVersion() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's width and height at distance z (in world units).
  Vector2 HalfExtent(float z) const;

  CameraRegistry* registry_ = nullptr;
  struct View {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = true;
    float orthographicSize = 0, fieldOfView = 0;
    int width = 0, height = 0;
    bool operator==(const View&) const = default;
  };
  mutable View view_;
  mutable uint64_t viewVersion_ = 0;  // 0: not asked yet
};

}  // namespace engine
