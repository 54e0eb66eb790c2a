/*
 * Looks up a graphic's rect and root canvas afresh on each call, so moving it to another parent
 * needs no update.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return transform()->AsRect(); }

Canvas* Graphic::canvas() const {
  Canvas* c = GetComponentInParent<Canvas>(true);
  return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine::ui
