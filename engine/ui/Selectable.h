// Base of the UI controls that react to the pointer (Button, Toggle, Slider).
// A control reacts only while interactable, active and enabled, and while
// every canvas group above it allows interaction. Every control takes the
// pointer press itself, so a press handler further up (a panel's trigger)
// does not take the press, and with it the click, away from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class RectTransform;

class Selectable : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;

  bool IsInteractable() const;
  RectTransform* rectTransform() const;

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}
};

}  // namespace engine::ui
