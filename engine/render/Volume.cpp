#include "engine/render/Volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"

namespace engine::render {

float Vignette::DarknessAt(float u, float v) const {
  if (!active || !intensity.overrideState) return 0.0f;
  const float strength = Mathf::Clamp01(intensity.value);
  const float soft = Mathf::Clamp01(smoothness.value);
  // 0 at the centre, 1 at the middle of each edge, about 1.41 in the corners.
  const float dx = (u - 0.5f) * 2.0f, dy = (v - 0.5f) * 2.0f;
  const float r = std::sqrt(dx * dx + dy * dy) / 1.41421356f;
  // Clear inside the inner radius, fully dark (times the strength) at the corners.
  const float inner = std::max(0.0f, 1.0f - strength) * (1.0f - soft);
  if (r <= inner) return 0.0f;
  const float t = Mathf::Clamp01((r - inner) / std::max(1e-4f, 1.0f - inner));
  return strength * t * t * (3.0f - 2.0f * t);
}

namespace {
// A volume whose object or an ancestor is on its way out draws nothing in
// the frame that removes it.
bool Leaving(const Volume& volume) {
  if (volume.IsDestroyRequested()) return true;
  for (const Transform* t = volume.transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroyRequested()) return true;
  return false;
}
}  // namespace

const Vignette* Volume::ActiveVignette() {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    const Scene* scene = SceneManager::GetSceneAt(i);
    if (!scene) continue;
    for (const Volume* volume : scene->FindObjectsOfType<Volume>()) {
      if (!volume->isActiveAndEnabled() || !volume->isGlobal || !volume->sharedProfile || Leaving(*volume)) continue;
      Vignette* vignette = nullptr;
      if (volume->sharedProfile->TryGet(vignette) && vignette->active) return vignette;
    }
  }
  return nullptr;
}

}  // namespace engine::render
