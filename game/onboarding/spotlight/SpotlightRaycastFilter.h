// Decides, for each pointer ray cast on the overlay image, whether the
// overlay catches the pointer there: inside the hole's rectangle a pointer
// passes through where the mask's alpha is at or above the threshold, and is
// caught everywhere else. It reads the same rectangle and mask as the drawn
// hole. Without a mask the whole rectangle is the hole (the overlay then
// still leaves its target reachable); without a material it catches all.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::render {
class Material;
class Texture;
}  // namespace engine::render

namespace Global::Tutorial {

class SpotlightRaycastFilter : public engine::MonoBehaviour, public engine::ui::ICanvasRaycastFilter {
 public:
  // True: the overlay catches the pointer at `sp`. The camera is not used.
  bool IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* camera) override;

  void SetMaterial(engine::render::Material* m) { _mat = m; }
  // Clamped to 0..1.
  void SetAlphaThreshold(float t);
  void CacheSpotlightRect(engine::Vector2 screenCenterPx, engine::Vector2 spriteSizePx);
  // The mask becomes the material's "_MaskTex", none when it has none.
  void SyncMaskFromMaterial();

  float alphaThreshold() const { return alphaThreshold_; }
  engine::render::Texture* maskTexture() const { return _maskTexture; }
  engine::Vector2 screenPosPx() const { return _screenPosPx; }
  engine::Vector2 spriteSizePx() const { return _spriteSizePx; }

 private:
  float alphaThreshold_ = 0.95f;
  engine::render::Material* _mat = nullptr;
  engine::render::Texture* _maskTexture = nullptr;
  engine::Vector2 _screenPosPx;
  engine::Vector2 _spriteSizePx;
};

}  // namespace Global::Tutorial
