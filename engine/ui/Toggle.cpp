/*
 * Flips a toggle and keeps its group consistent. Group membership is held on both sides, group_
 * here and toggles_ in the group, so joining, leaving and destruction update both.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (group_) std::erase(group_->toggles_, this);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = group;
  if (!group_) return;
  group_->toggles_.push_back(this);
  // A toggle that joins while on wins: the others are turned off, with their callbacks.
  if (isOn_) group_->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  if (group_ && !value && !group_->allowSwitchOff) {
    // The last toggle on in a group that needs one stays on.
    bool otherOn = false;
    for (Toggle* t : group_->toggles_) otherOn = otherOn || (t != this && t->isOn_);
    if (!otherOn) return;
  }
  // Set before the group is told: the others may only switch off because their check above finds
  // this toggle on.
  isOn_ = value;
  // Listeners of the other toggles run inside NotifyToggleOn and may destroy this one.
  WeakRef<Toggle> self(this);
  if (isOn_ && group_) group_->NotifyToggleOn(this, notify);
  if (self && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace engine::ui
