/*
 * Turns a left click into onClick, unless the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
