// The scene's single spotlight overlay: a full-screen dimming image with a
// shaped hole over the one element the player should touch next. Touches in
// the hole pass through to that element; the overlay catches the rest (its
// SpotlightRaycastFilter). The overlay keeps its own copy of the image's
// material and feeds it "_MaskTex", "_ScreenPos", "_SpriteSize",
// "_OverlayColor", "_Feather" and "_Cutoff" for the window's overlay shader.
//
// Hidden from creation until SetMaskItems, shown until Close. The target is
// held weakly: while it is gone, inactive or of zero size (or the hole has no
// size), the overlay dims nothing and lets every touch through, and it comes
// back over the target when the target does, so a vanished target never
// locks the player in.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/onboarding/spotlight/SpotlightRaycastFilter.h"
#include "game/core/utilities/MonoSingleton.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::ui {
class Canvas;
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace Global::Tutorial {

class TutorialOverlay : public Core::MonoSingleton<TutorialOverlay> {
 public:
  TutorialOverlay();
  ~TutorialOverlay() override;

  // Authored.
  engine::ui::RawImage* overlayImage = nullptr;
  engine::ui::RectTransform* arrow = nullptr;
  engine::ui::Canvas* rootCanvas = nullptr;
  float feather = 8;
  float alphaCutoff = 0.95f;
  engine::Color overlayColor{0, 0, 0, 0.75f};

  // Opens the spotlight on `target`: `sprite` is the mask (none keeps the
  // previous one), `size` the hole in canvas units, `offset` added to the
  // target's world position; with `follow` the hole tracks the target every
  // frame.
  void SetMaskItems(engine::ui::RectTransform* target, engine::Sprite* sprite, engine::Vector2 size,
                    engine::Vector2 offset, bool follow);
  void Close();
  // Places the hole over the target.
  void UpdateTargetNow();

  // Opened and not closed since (it may still dim nothing while its target is away).
  bool isOpen() const { return open_; }
  // Dimming and catching touches now.
  bool isShown() const;
  // nullptr once the target's object is gone.
  engine::ui::RectTransform* target() const;
  engine::render::Material* overlayMaterial() const { return _overlayMaterial.get(); }
  SpotlightRaycastFilter* rayFilter() const { return _rayFilter.get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The target is there to be touched: alive, active and of some size.
  bool TargetPresent() const;
  void SetImageShown(bool shown);
  void SetArrowShown(bool shown);

  // The rect lives as long as its object, which is watched.
  engine::ui::RectTransform* _target = nullptr;
  engine::WeakRef<engine::GameObject> targetObject_;
  engine::Sprite* _sprite = nullptr;
  engine::Vector2 _size;
  engine::Vector2 _offset;
  bool _follow = false;
  std::unique_ptr<engine::render::Material> _overlayMaterial;
  engine::WeakRef<SpotlightRaycastFilter> _rayFilter;
  engine::WeakRef<engine::ui::RawImage> image_;
  bool open_ = false;
  // The target was away at the last look: on its return the hole is placed anew.
  bool away_ = false;
};

}  // namespace Global::Tutorial
