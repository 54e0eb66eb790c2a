/*
 * Keeps the enabled cameras in a list held by the Application and converts between world space and
 * pixels. OnEnable appends to the list, OnDisable or the destructor removes from it, and the
 * static lookups search it, finding nothing when there is no Application or list. The conversions
 * share HalfExtent, the view's half size at a distance, and the pixel size, which follows the
 * target texture or else the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The enabled cameras of one Application.
class CameraRegistry : public ApplicationService {
 public:
  std::vector<Camera*> cameras;
};

namespace {
[[nodiscard]] CameraRegistry* TryRegistry() {
  Application* app = Application::TryCurrent();
  return app ? app->TryService<CameraRegistry>() : nullptr;
}
}  // namespace

Camera::~Camera() {
  // OnDisable nulls registry_, so this acts only on a camera destroyed while still listed.
  if (registry_) std::erase(registry_->cameras, this);
}

void Camera::OnEnable() {
  registry_ = &Application::Current().Service<CameraRegistry>();
  registry_->cameras.push_back(this);
}

void Camera::OnDisable() {
  if (registry_) std::erase(registry_->cameras, this);
  registry_ = nullptr;
}

Camera* Camera::main() {
  if (CameraRegistry* r = TryRegistry())
    for (Camera* c : r->cameras)
      if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  CameraRegistry* r = TryRegistry();
  return r ? r->cameras : std::vector<Camera*>{};
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }

Camera* Camera::ForTarget(const render::RenderTexture* texture) {
  if (!texture) return nullptr;
  for (Camera* camera : allCameras())
    if (camera->targetTexture.get() == texture) return camera;
  return nullptr;
}

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent(float z) const {
  // Perspective grows with distance: at z = 10 and 60 degrees, 10 * tan(30 degrees) is about 5.77.
  // Orthographic ignores z.
  float halfHeight = orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // Into camera space, where v.z is the distance along forward. With a half height of 5 on 1080
  // pixels, v.y = 2.5 gives ny = 0.5 and a screen y of 0.75 * 1080 = 810.
  Vector3 v = transform()->rotation().inverse() * (world - transform()->position());
  Vector2 half = HalfExtent(v.z);
  // A perspective extent is 0 at z = 0; the point then maps to the screen's centre instead of
  // dividing by zero.
  float nx = half.x != 0 ? v.x / half.x : 0;
  float ny = half.y != 0 ? v.y / half.y : 0;
  return {(nx + 1) * 0.5f * static_cast<float>(pixelWidth()), (ny + 1) * 0.5f * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float nx = w > 0 ? screen.x / w * 2 - 1 : 0;
  float ny = h > 0 ? screen.y / h * 2 - 1 : 0;
  // The extent depends on screen.z in perspective, so z = 0 gives the camera's own position for
  // every pixel.
  Vector2 half = HalfExtent(screen.z);
  Vector3 v{nx * half.x, ny * half.y, screen.z};
  return transform()->position() + transform()->rotation() * v;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(
      {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

uint64_t Camera::viewVersion() const {
  // One count for every camera: a camera made where another was freed still
  // gets a number of its own.
  static uint64_t lastIssued = 0;
  // Compared only when asked: a change undone between two calls goes unnoticed and keeps the
  // number. The clip planes are not part of the view.
  const View now{transform()->position(),
                 transform()->rotation(),
                 orthographic,
                 orthographicSize,
                 fieldOfView,
                 pixelWidth(),
                 pixelHeight()};
  // Numbers start at 1, so 0 stays free to force one on the first call.
  if (viewVersion_ == 0 || !(now == view_)) {
    view_ = now;
    viewVersion_ = ++lastIssued;
  }
  return viewVersion_;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays spread from the camera's position, so the
  // near plane must lie away from it to give a direction.
  Vector3 direction = orthographic ? transform()->forward() : (origin - transform()->position()).normalized();
  return {origin, direction};
}

}  // namespace engine
