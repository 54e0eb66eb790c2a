/*
 * Moves the pickers' positions and turns a position into shown text. Both NextValue methods pass
 * the present position and the entry count through StepPosition and store the outcome with
 * SetValue, while CanvasUpdate writes the entry at Value into PanelValueText.
 */
#include "game/online/clans/panels/ClanPanelSegmentControllers.h"

#include <cstddef>

#include "engine/core/EnumNames.h"

namespace ClanSystem {

// With a count of 3, a forward step from 2 gives 0 and a step back from 0 gives 2.
int StepPosition(int value, int count, bool revert) {
  if (count <= 0) return 0;
  if (revert) return value - 1 < 0 ? count - 1 : value - 1;
  return value + 1 >= count ? 0 : value + 1;
}

void ClanPanelArraySegmentController::NextValue(bool revert) {
  SetValue(StepPosition(Value, static_cast<int>(_valueList.size()), revert));
}

int32_t ClanPanelArraySegmentController::ListedValue() const {
  if (Value < 0 || static_cast<size_t>(Value) >= _valueList.size()) return 0;
  return _valueList[static_cast<size_t>(Value)];
}

void ClanPanelArraySegmentController::CanvasUpdate() {
  // An empty list shows blank text, because the 0 from ListedValue would look like a real entry.
  if (PanelValueText) PanelValueText->text = _valueList.empty() ? std::string() : std::to_string(ListedValue());
}

void ClanPanelArraySegmentController::Start() { SetValue(0); }

void ClanPanelEnumSegmentController::NextValue(bool revert) {
  SetValue(StepPosition(Value, static_cast<int>(enumNames.size()), revert));
}

void ClanPanelEnumSegmentController::ResolveEnum() { enumNames = engine::EnumNames::Get(_enumName); }

void ClanPanelEnumSegmentController::CanvasUpdate() {
  if (!PanelValueText) return;
  const bool listed = Value >= 0 && static_cast<size_t>(Value) < enumNames.size();
  PanelValueText->text = listed ? enumNames[static_cast<size_t>(Value)] : std::string();
}

void ClanPanelEnumSegmentController::Start() {
  // Stepping and drawing both rely on enumNames, so the names are loaded before the first position
  // is set. If the lookup throws, no position is set.
  ResolveEnum();
  SetValue(0);
}

}  // namespace ClanSystem
