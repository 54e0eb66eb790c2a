// Darkens the screen's edges for the onboarding: when it starts, the
// profile's vignette goes over one second from intensity 0.257 and
// smoothness 0.415 to 0.43 and 0.544. Debug keys: H runs that change again,
// J the reversed pair.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {
class VolumeProfile;
class Vignette;
}  // namespace engine::render

namespace DynamicVisualEventSystem {

class OnboardingPostProcessChanger : public engine::MonoBehaviour {
 public:
  // The profile carrying the vignette override; not owned.
  engine::render::VolumeProfile* volumeProfile = nullptr;

  // Starts one change of (intensity, smoothness) from from2 to to2 and
  // returns at once. A change does not stop one that runs. Throws when the
  // profile holds no vignette (no change starts).
  void SmoothChange(engine::Vector2 from2, engine::Vector2 to2);
  // The profile's vignette override, or null.
  engine::render::Vignette* GetVignette() const;
  // The pair written at a point (0..1) of a change, smoothness then intensity.
  static void Write(engine::render::Vignette& vignette, engine::Vector2 from2, engine::Vector2 to2, float volumeValue);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace DynamicVisualEventSystem
