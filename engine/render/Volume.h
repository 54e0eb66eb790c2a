// Screen effects by profile: a VolumeProfile holds overrides (one per kind,
// such as the Vignette), each parameter with its value and whether the
// profile overrides it. A Volume component puts a profile on the screen; the
// window draws the overridden effects of the first active global volume.
// State only: the effects are drawn by the window (app/FrameDrawer).
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

template <class T>
struct VolumeParameter {
  T value{};
  // Only an overridden parameter takes effect.
  bool overrideState = false;

  void Override(T v) {
    value = v;
    overrideState = true;
  }
};

class VolumeComponent {
 public:
  virtual ~VolumeComponent() = default;
  bool active = true;
};

// Darkens the screen's edges: `intensity` 0..1 is how dark the corners go,
// `smoothness` 0..1 how far toward the centre the darkening fades in.
class Vignette final : public VolumeComponent {
 public:
  VolumeParameter<Color> color{Color::black(), false};
  VolumeParameter<float> intensity{0.0f, false};
  VolumeParameter<float> smoothness{0.2f, false};

  // The darkness (0..1) at a point of the screen given as fractions (0..1)
  // of its width and height; 0 unless the intensity is overridden.
  float DarknessAt(float u, float v) const;
};

class VolumeProfile {
 public:
  VolumeProfile() = default;
  VolumeProfile(const VolumeProfile&) = delete;
  VolumeProfile& operator=(const VolumeProfile&) = delete;

  // The override of that kind, made when the profile has none.
  template <class T>
  T* Add() {
    if (T* existing = Find<T>()) return existing;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    components_.push_back(std::move(owned));
    return raw;
  }
  // False (and `out` null) when the profile holds no override of that kind.
  template <class T>
  bool TryGet(T*& out) const {
    out = Find<T>();
    return out != nullptr;
  }
  template <class T>
  bool Has() const {
    return Find<T>() != nullptr;
  }
  template <class T>
  void Remove() {
    std::erase_if(components_, [](const std::unique_ptr<VolumeComponent>& c) { return dynamic_cast<T*>(c.get()); });
  }

 private:
  template <class T>
  T* Find() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  std::vector<std::unique_ptr<VolumeComponent>> components_;
};

class Volume : public MonoBehaviour {
 public:
  // Shared with whatever changes it (the volume keeps it alive).
  std::shared_ptr<VolumeProfile> sharedProfile;
  bool isGlobal = true;

  // The vignette to draw: that of the first active, enabled global volume of
  // the loaded scenes whose profile holds an active one, skipping volumes
  // whose object (or an ancestor) is being destroyed; null otherwise.
  static const Vignette* ActiveVignette();
};

}  // namespace engine::render
