// Tweens of UI and sprite state: a rect transform's anchored position, an
// image's fill amount, the colour of a graphic (Image, Text) or sprite
// renderer, and fades, which drive alpha alone (of a graphic's or renderer's
// colour, or of a CanvasGroup) and leave the other channels to whatever else
// changes them. Each is tied to its component (it stops silently once that is
// destroyed) and is found by KillTweensOf(component). Default ease OutQuad.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
}  // namespace engine::ui

namespace engine::tween {

Tween MoveAnchored(ui::RectTransform* rect, Vector2 to, float duration);
// 0..1 (the image clamps what it is given).
Tween Fill(ui::Image* image, float to, float duration);
Tween ColorTo(ui::Graphic* graphic, Color to, float duration);
Tween ColorTo(SpriteRenderer* renderer, Color to, float duration);
Tween Fade(ui::Graphic* graphic, float alpha, float duration);
Tween Fade(ui::CanvasGroup* group, float alpha, float duration);
Tween Fade(SpriteRenderer* renderer, float alpha, float duration);

}  // namespace engine::tween
