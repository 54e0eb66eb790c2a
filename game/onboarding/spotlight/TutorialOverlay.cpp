/*
 * Drives an image, its material copy, a raycast filter and an arrow from one open state. Awake
 * prepares them and hides the image, SetMaskItems stores the target and pushes the mask and
 * colours, and LateUpdate checks each frame while open whether the target can be touched, hiding
 * or restoring the overlay. UpdateTargetNow gives the material and the filter the same centre and
 * size, so the drawn hole and the touchable one agree.
 */
#include "game/onboarding/spotlight/TutorialOverlay.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Global::Tutorial {

namespace {
float Clamp01(float t) { return t >= 0 ? std::min(t, 1.0f) : 0.0f; }
}  // namespace

TutorialOverlay::TutorialOverlay() = default;
TutorialOverlay::~TutorialOverlay() = default;

void TutorialOverlay::Awake() {
  Core::MonoSingleton<TutorialOverlay>::Awake();
  if (Instance() != this) return;  // a second overlay goes with its object
  if (!overlayImage) {
    engine::Debug::LogError("The tutorial overlay has no overlay image", this);
    return;
  }
  // Later calls go through this weak reference instead of the authored pointer, so an image
  // destroyed before the overlay is simply skipped.
  image_ = overlayImage;
  // An own copy, so the shared authored material is never written.
  _overlayMaterial = overlayImage->renderMaterial
                         ? std::make_unique<engine::render::Material>(*overlayImage->renderMaterial)
                         : std::make_unique<engine::render::Material>("TutorialOverlay");
  overlayImage->renderMaterial = _overlayMaterial.get();
  auto* filter = overlayImage->GetComponent<SpotlightRaycastFilter>();
  if (!filter) filter = overlayImage->gameObject()->AddComponent<SpotlightRaycastFilter>();
  _rayFilter = filter;
  filter->SetMaterial(_overlayMaterial.get());
  filter->SetAlphaThreshold(Clamp01(alphaCutoff));
  overlayImage->raycastTarget = true;
  SetImageShown(false);
}

engine::ui::RectTransform* TutorialOverlay::target() const { return targetObject_.alive() ? _target : nullptr; }

bool TutorialOverlay::isShown() const { return image_ && image_->enabled(); }

void TutorialOverlay::SetImageShown(bool shown) {
  if (auto* image = image_.get()) image->setEnabled(shown);
}

void TutorialOverlay::SetArrowShown(bool shown) {
  if (arrow && arrow->gameObject()) arrow->gameObject()->SetActive(shown);
}

bool TutorialOverlay::TargetPresent() const {
  engine::ui::RectTransform* rect = target();
  if (!rect || !targetObject_.usable() || !targetObject_->activeInHierarchy()) return false;
  // Written as negated comparisons so that a NaN size also counts as absent.
  if (!(_size.x > 0) || !(_size.y > 0)) return false;
  const engine::Rect onScreen = rect->ScreenRect();
  return onScreen.width > 0 && onScreen.height > 0;
}

// Needs the material made in Awake; without it the call logs an error and the overlay's state
// stays as it was. Calling it again while open replaces the target, size, offset and follow
// setting.
void TutorialOverlay::SetMaskItems(engine::ui::RectTransform* target, engine::Sprite* sprite, engine::Vector2 size,
                                   engine::Vector2 offset, bool follow) {
  if (!_overlayMaterial) {
    engine::Debug::LogError("The tutorial overlay cannot open: it has no overlay image", this);
    return;
  }
  // Set before the target is checked: a target that is not there yet leaves the overlay open but
  // hidden, and LateUpdate shows it once the target appears.
  open_ = true;
  SetImageShown(true);
  _target = target;
  targetObject_ = target ? target->gameObject() : nullptr;
  _sprite = sprite;
  _size = size;
  _follow = follow;
  _offset = offset;
  SetArrowShown(true);
  if (sprite) _overlayMaterial->SetTexture("_MaskTex", sprite->texture);
  _overlayMaterial->SetColor("_OverlayColor", overlayColor);
  _overlayMaterial->SetFloat("_Feather", feather);
  _overlayMaterial->SetFloat("_Cutoff", alphaCutoff);
  // Comes after the texture is set, because the filter takes its mask from the material. In the
  // other order it would test touches against the previous mask.
  if (auto* filter = _rayFilter.get()) {
    filter->SyncMaskFromMaterial();
    filter->SetAlphaThreshold(Clamp01(alphaCutoff));
    if (!filter->maskTexture())
      engine::Debug::LogWarning("The spotlight has no mask texture: its hole is the whole rectangle", this);
  }
  away_ = false;
  if (!TargetPresent()) {
    // Nothing to touch yet: dim nothing until the target is there.
    away_ = true;
    SetImageShown(false);
    SetArrowShown(false);
    return;
  }
  UpdateTargetNow();
}

void TutorialOverlay::UpdateTargetNow() {
  engine::ui::RectTransform* rect = target();
  if (!rect || !_overlayMaterial) return;
  const engine::Vector3 p = rect->position();
  // The onboarding canvas is a screen-space overlay: world positions are screen pixels.
  const engine::Vector3 s{p.x + _offset.x, p.y + _offset.y, 0};
  // The size is in canvas units and is scaled to pixels, while the offset is added as it is. With
  // a scale factor of 2, a size of 100 by 50 gives a hole of 200 by 100, and an offset of 10 stays
  // 10.
  const float scale = rootCanvas ? rootCanvas->scaleFactor() : 1.0f;
  const engine::Vector2 sizePx{_size.x * scale, _size.y * scale};
  if (arrow) {
    arrow->setPosition({s.x, s.y, 0});
    arrow->setSizeDelta(sizePx);
  }
  _overlayMaterial->SetVector("_ScreenPos", {s.x, s.y, 0, 0});
  _overlayMaterial->SetVector("_SpriteSize", {sizePx.x, sizePx.y, 0, 0});
  if (auto* filter = _rayFilter.get()) filter->CacheSpotlightRect({s.x, s.y}, sizePx);
}

void TutorialOverlay::LateUpdate() {
  if (!open_) return;
  if (!TargetPresent()) {
    // Acts only on the change from present to away, so the rest of the absence switches nothing
    // again.
    if (!away_) {
      away_ = true;
      SetImageShown(false);
      SetArrowShown(false);
    }
    return;
  }
  if (away_) {
    // Back: over it again, wherever it went meanwhile.
    away_ = false;
    SetImageShown(true);
    SetArrowShown(true);
    // Runs even with follow off; in that mode a return is the only time LateUpdate moves the hole.
    UpdateTargetNow();
    return;
  }
  if (_follow) UpdateTargetNow();
}

// Changes only flags and visibility. The target and the mask stay stored, so target() can still
// answer after closing.
void TutorialOverlay::Close() {
  open_ = false;
  away_ = false;
  SetImageShown(false);
  _follow = false;
  SetArrowShown(false);
}

void TutorialOverlay::OnDestroy() {
  // The material dies with this component, so the image and the filter, which may outlive it, must
  // drop their raw pointers. The image is cleared only if it still carries this copy; a material
  // assigned by other code stays.
  if (auto* image = image_.get(); image && image->renderMaterial == _overlayMaterial.get())
    image->renderMaterial = nullptr;
  if (auto* filter = _rayFilter.get()) filter->SetMaterial(nullptr);
}

}  // namespace Global::Tutorial
