#include "game/onboarding/spotlight/SpotlightRaycastFilter.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Global::Tutorial {

void SpotlightRaycastFilter::SetAlphaThreshold(float t) {
  // A NaN counts as 0: the hole stays open rather than closed for good.
  alphaThreshold_ = t >= 0 ? std::min(t, 1.0f) : 0.0f;
}

void SpotlightRaycastFilter::CacheSpotlightRect(engine::Vector2 screenCenterPx, engine::Vector2 spriteSizePx) {
  _screenPosPx = screenCenterPx;
  _spriteSizePx = spriteSizePx;
}

void SpotlightRaycastFilter::SyncMaskFromMaterial() {
  if (!_mat || !_mat->HasProperty("_MaskTex")) return;
  _maskTexture = _mat->GetTexture("_MaskTex");
}

bool SpotlightRaycastFilter::IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* camera) {
  (void)camera;
  if (!_mat) return true;
  const float width = _spriteSizePx.x, height = _spriteSizePx.y;
  // The floor keeps a zero-sized rectangle from dividing by zero.
  const float v = (sp.y - (_screenPosPx.y - height / 2)) / std::max(height, 0.000001f);
  if (v > 1) return true;
  const float u = (sp.x - (_screenPosPx.x - width / 2)) / std::max(width, 0.000001f);
  if (u < 0 || u > 1 || v < 0) return true;
  // No mask: the rectangle is the hole, as it is drawn.
  if (!_maskTexture) return false;
  return _maskTexture->GetPixelBilinear(u, v).a < alphaThreshold_;
}

}  // namespace Global::Tutorial
