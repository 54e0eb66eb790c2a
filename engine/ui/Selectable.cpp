/*
 * Decides whether a control may react right now, and gives derived controls their transform as a
 * RectTransform for pointer arithmetic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const { return transform()->AsRect(); }

}  // namespace engine::ui
