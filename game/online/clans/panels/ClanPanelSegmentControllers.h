// The clan panel's stepping pickers. Each keeps a position (its Value) among
// n entries and steps round it: forward from the last entry to the first,
// back from the first to the last. The array picker shows the listed number
// at its position, the enumeration picker the member name there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/online/clans/panels/BaseUIElement.h"

namespace ClanSystem {

class ClanPanelArraySegmentController final : public BaseUIElement<int> {
 public:
  // Authored: the numbers to choose from.
  std::vector<int32_t> _valueList;

  void NextValue(bool revert);
  // The number at the present position; 0 for an empty list.
  int32_t ListedValue() const;
  void CanvasUpdate() override;

 protected:
  void Start() override;
};

class ClanPanelEnumSegmentController final : public BaseUIElement<int> {
 public:
  // Authored: the enumeration's type name (registered with engine::EnumNames).
  std::string _enumName;
  // The resolved member names, in declaration order.
  std::vector<std::string> enumNames;

  void NextValue(bool revert);
  // Looks the names up; throws engine::InvalidCastError "Invalid enum type."
  // + _enumName when no enumeration has that name.
  void ResolveEnum();
  void CanvasUpdate() override;

 protected:
  // Resolves the names, then starts at the first member.
  void Start() override;
};

// The position after one step among `count` entries (0 when there are none).
int StepPosition(int value, int count, bool revert);

}  // namespace ClanSystem
