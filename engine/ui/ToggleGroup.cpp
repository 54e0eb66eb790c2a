/*
 * Turns toggles off on behalf of the group and answers which are on. The work goes through each
 * toggle's own setter, whose listeners can change the group meanwhile, so both loops check every
 * toggle again before touching it.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Callbacks may regroup or destroy toggles: work on a checked copy.
  std::vector<WeakRef<Toggle>> others;
  for (Toggle* t : toggles_)
    if (t != toggle) others.emplace_back(t);
  for (auto& w : others) {
    Toggle* t = w.get();
    // The destructor clears group_ in its toggles, so this test also skips the rest when a
    // listener destroys the group.
    if (!t || t->group_ != this) continue;
    if (sendCallback)
      t->setIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool keep = allowSwitchOff;
  // Without this the last toggle on would refuse to switch off. The setting is put back at the
  // end, unless a listener has destroyed the group.
  allowSwitchOff = true;
  WeakRef<ToggleGroup> self(this);
  std::vector<WeakRef<Toggle>> all(toggles_.begin(), toggles_.end());
  for (auto& w : all) {
    if (!self) return;
    Toggle* t = w.get();
    if (!t || t->group_ != this) continue;
    if (sendCallback)
      t->setIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  if (self) allowSwitchOff = keep;
}

}  // namespace engine::ui
