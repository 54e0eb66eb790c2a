// A bar whose value runs 0..1 (the left end to the right end), set by code or
// by pressing and dragging the left button along it. `handleRect`, when set,
// is laid over the bar's share `size` at the value's place. onValueChanged is
// raised when the value really changes (not by SetValueWithoutNotify).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler {
 public:
  Event<float> onValueChanged;
  RectTransform* handleRect = nullptr;

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the bar, 0..1.
  float size() const { return size_; }
  void setSize(float s);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& eventData);
  void PlaceHandle();

  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace engine::ui
