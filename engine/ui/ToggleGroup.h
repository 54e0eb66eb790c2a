// Keeps at most one of its toggles on (see Toggle). Toggles join with
// Toggle::setGroup; a group or toggle that goes away leaves cleanly.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public MonoBehaviour {
 public:
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
