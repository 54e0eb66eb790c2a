/*
 * Animates the intensity and smoothness of a vignette from one pair to another. SmoothChange
 * writes the start pair, then a tween moves a private 0 to 1 progress value, and Write converts
 * that progress into the two settings at each update. In every pair x is intensity and y is
 * smoothness. The data asset at the end reads such pairs from JSON and checks them.
 */
#include "game/onboarding/visual/OnboardingPostProcessChanger.h"

#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/platform/Json.h"
#include "engine/render/Volume.h"
#include "engine/tween/To.h"
#include "game/core/utilities/FloatExtensions.h"

namespace DynamicVisualEventSystem {

namespace {
// These are the default numbers with x and y exchanged, not the default change run backwards: J
// takes intensity from 0.415 to 0.544 and smoothness from 0.257 to 0.43.
constexpr engine::Vector2 kSwappedFrom{0.415f, 0.257f};
constexpr engine::Vector2 kSwappedTo{0.544f, 0.43f};
}  // namespace

void OnboardingPostProcessChanger::Start() { SmoothChange(startFrom2, startTo2); }

void OnboardingPostProcessChanger::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::H)) SmoothChange(startFrom2, startTo2);
  if (engine::Input::GetKeyDown(engine::KeyCode::J)) SmoothChange(kSwappedFrom, kSwappedTo);
}

engine::render::Vignette* OnboardingPostProcessChanger::GetVignette() const {
  engine::render::Vignette* vignette = nullptr;
  if (volumeProfile) volumeProfile->TryGet(vignette);
  return vignette;
}

void OnboardingPostProcessChanger::Write(engine::render::Vignette& vignette, engine::Vector2 from2, engine::Vector2 to2,
                                         float volumeValue) {
  using Core::FloatExtensions::FloatRemap;
  // With the default pairs, a progress of 0.5 gives smoothness 0.4795 and intensity 0.3435.
  vignette.smoothness.Override(FloatRemap(volumeValue, 0.0f, 1.0f, from2.y, to2.y));
  vignette.intensity.Override(FloatRemap(volumeValue, 0.0f, 1.0f, from2.x, to2.x));
}

void OnboardingPostProcessChanger::SmoothChange(engine::Vector2 from2, engine::Vector2 to2) {
  engine::render::Vignette* vignette = GetVignette();
  if (!vignette) throw engine::InvalidOperationError("The onboarding's screen profile has no vignette");
  // The start pair is written at once, so the vignette does not show its old values until the
  // tween's first update.
  vignette->smoothness.Override(from2.y);
  vignette->intensity.Override(from2.x);
  // Each change keeps its own value; the vignette is re-found at each update,
  // so a profile that loses it ends the change.
  auto volumeValue = std::make_shared<float>(0.0f);
  // The progress is shared by pointer because the callbacks outlive this call; a reference to a
  // local would dangle.
  engine::tween::To<float>([volumeValue] { return *volumeValue; }, [volumeValue](float v) { *volumeValue = v; }, 1.0f,
                           1.0f, this)
      .OnUpdate([this, volumeValue, from2, to2] {
        if (engine::render::Vignette* live = GetVignette()) Write(*live, from2, to2, *volumeValue);
      });
}

namespace {
engine::Vector2 ReadPair(const engine::Json& json, const char* key, engine::Vector2 fallback) {
  std::vector<float> pair;
  engine::json::Read(json, key, pair);
  // An empty list counts as not given and keeps the fallback, whereas one number or three is an
  // error.
  if (pair.empty()) return fallback;
  if (pair.size() != 2) throw engine::json::FieldError(key, "must be a list of 2 numbers");
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  for (float v : pair)
    if (!(v >= 0.0f && v <= 1.0f)) throw engine::json::FieldError(key, "is out of range");
  return {pair[0], pair[1]};
}
}  // namespace

void OnboardingVignetteData::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  // The current value is the fallback, so a pair left out of the JSON keeps its default.
  from2 = ReadPair(json, "from2", from2);
  to2 = ReadPair(json, "to2", to2);
}

}  // namespace DynamicVisualEventSystem
