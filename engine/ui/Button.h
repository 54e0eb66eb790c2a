// A control that raises onClick when clicked with the left button (pressed
// and released over it) while interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/LookupHints.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() { AddLookupHints(kButtonHint); }

  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
