/*
 * Each shortcut checks its component, then wraps a getter and a setter for one property in a
 * ValuePlugin and hands it to MakeTween, which registers the tween with the current Application's
 * manager. The getter first runs when the tween starts, after the delay, so the start value is the
 * one in place then, not at the call. The lambdas hold raw pointers; the lifetime object passed
 * along is what stops them being called once the component is gone.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {

// Throws before a tween is made, so a null component leaves nothing registered.
template <class P>
P* Check(P* p, const char* what) {
  if (!p) throw ArgumentError(std::string("This tween needs ") + what);
  return p;
}

// T cannot be deduced from a lambda passed as a std::function, so callers name it.
template <class T>
Tween Value(const void* target, const Object* lifetime, std::function<T()> get, std::function<void(T)> set, T to,
            float duration) {
  detail::ValuePlugin<T> plugin{std::move(get), std::move(set), T{}, to};
  return detail::MakeTween(std::move(plugin), duration, target, lifetime);
}

}  // namespace

// KillTweensOf matches the rect transform, while the tween's life is tied to its game object.
Tween MoveAnchored(ui::RectTransform* rect, Vector2 to, float duration) {
  Check(rect, "a rect transform");
  return Value<Vector2>(
      rect, rect->gameObject(), [rect] { return rect->anchoredPosition(); },
      [rect](Vector2 v) { rect->setAnchoredPosition(v); }, to, duration);
}

Tween Fill(ui::Image* image, float to, float duration) {
  Check(image, "an image");
  return Value<float>(
      image, image, [image] { return image->fillAmount(); }, [image](float v) { image->setFillAmount(v); }, to,
      duration);
}

// Writes the whole colour, alpha included: with a Fade running on the same graphic, the one
// stepped later in the frame decides alpha.
Tween ColorTo(ui::Graphic* graphic, Color to, float duration) {
  Check(graphic, "a graphic");
  return Value<Color>(
      graphic, graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, to, duration);
}

Tween ColorTo(SpriteRenderer* renderer, Color to, float duration) {
  Check(renderer, "a sprite renderer");
  return Value<Color>(
      renderer, renderer, [renderer] { return renderer->color; }, [renderer](Color c) { renderer->color = c; }, to,
      duration);
}

Tween Fade(ui::Graphic* graphic, float alpha, float duration) {
  Check(graphic, "a graphic");
  return Value<float>(
      graphic, graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
      duration);
}

// An overshooting ease can push alpha outside 0..1; CanvasGroup::Apply clamps it when groups are
// combined.
Tween Fade(ui::CanvasGroup* group, float alpha, float duration) {
  Check(group, "a canvas group");
  return Value<float>(
      group, group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

Tween Fade(SpriteRenderer* renderer, float alpha, float duration) {
  Check(renderer, "a sprite renderer");
  return Value<float>(
      renderer, renderer, [renderer] { return renderer->color.a; }, [renderer](float a) { renderer->color.a = a; },
      alpha, duration);
}

}  // namespace engine::tween
