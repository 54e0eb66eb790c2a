// Darkens the screen's edges for the onboarding: when it starts, the
// profile's vignette goes over one second from the start pair to the end
// pair of (intensity, smoothness), by default from 0.257 and 0.415 to 0.43
// and 0.544. Debug keys: H runs that change again, J the reversed pair.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"

namespace engine::render {
class VolumeProfile;
class Vignette;
}  // namespace engine::render

namespace DynamicVisualEventSystem {

class OnboardingPostProcessChanger : public engine::MonoBehaviour {
 public:
  // The profile carrying the vignette override; not owned.
  engine::render::VolumeProfile* volumeProfile = nullptr;
  // The change run at the start (and by H), authored.
  engine::Vector2 startFrom2{0.257f, 0.415f};
  engine::Vector2 startTo2{0.43f, 0.544f};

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

// The authored start change of the onboarding's vignette
// ({"from2": [intensity, smoothness], "to2": [intensity, smoothness]}, each 0..1).
class OnboardingVignetteData final : public engine::ScriptableObject {
 public:
  engine::Vector2 from2{0.257f, 0.415f};
  engine::Vector2 to2{0.43f, 0.544f};

  void Read(const engine::Json& json, engine::AssetReader& reader) override;
};

}  // namespace DynamicVisualEventSystem
