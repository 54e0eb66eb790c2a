// An on/off control: a click flips isOn. In a ToggleGroup at most one toggle
// is on: turning one on turns the others off, and unless the group allows
// switching off, the last one on cannot be turned off. onValueChanged is
// raised only when the value really changes.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_; }
  void setGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine::ui
