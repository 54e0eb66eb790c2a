/*
 * Drives the main camera from whichever enabled virtual camera wins. Cameras join a
 * per-Application registry when enabled and leave it when disabled or destroyed. The registry's
 * frame hook asks live() for the winner and copies its pose and lens size. The list stays in order
 * of enabling, which live() uses to break ties.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// The enabled virtual cameras of one Application, and the hook that applies
// the live one after the LateUpdates (so it sees where they moved it).
class VirtualCameraRegistry : public ApplicationService {
 public:
  VirtualCameraRegistry() {
    hook_ = Application::Current().AddFrameHook(FramePhase::LateUpdate, [this] { Apply(); });
  }
  void Apply() {
    VirtualCamera* v = VirtualCamera::live();
    Camera* cam = Camera::main();
    // With no live camera the main camera simply keeps its last pose and size.
    if (!v || !cam) return;
    cam->transform()->setPosition(v->transform()->position());
    cam->transform()->setRotation(v->transform()->rotation());
    cam->orthographicSize = v->orthographicSize;
  }
  std::vector<VirtualCamera*> cameras;

 private:
  Subscription hook_;
};

VirtualCamera::~VirtualCamera() {
  // Covers a camera destroyed while still registered, which would leave a dangling pointer in the
  // list. After OnDisable registry_ is null and nothing is left to do.
  if (registry_) std::erase(registry_->cameras, this);
}

void VirtualCamera::OnEnable() {
  registry_ = &Application::Current().Service<VirtualCameraRegistry>();
  registry_->cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
  if (registry_) std::erase(registry_->cameras, this);
  registry_ = nullptr;
}

float VirtualCamera::aspect() const {
  int h = Screen::height();
  // A zero height yields 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

VirtualCamera* VirtualCamera::live() {
  Application* app = Application::TryCurrent();
  VirtualCameraRegistry* r = app ? app->TryService<VirtualCameraRegistry>() : nullptr;
  // Callers must accept null, as Apply does.
  if (!r) return nullptr;
  VirtualCamera* best = nullptr;
  // The >= lets a later camera replace an equal one: priorities 10, 20, 20 pick the third.
  for (VirtualCamera* v : r->cameras)
    if (!best || v->priority >= best->priority) best = v;
  return best;
}

}  // namespace engine
