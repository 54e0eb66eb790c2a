// Rows of the army-camp panel, in memory only: a soldier kind, its capacity
// value and its icon (by sprite name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Global::Data {

struct SoldierContentDynamicData {
  int32_t havingSoldierId = 0;
  int32_t capacity = 0;
  std::string soldierSprite;
};

// Declared for the panels; nothing uses it.
struct SoldierArmyCampHavingSoldierDynamicData {
  std::vector<SoldierContentDynamicData> armyCampHavingSoldierDynamicData;
};

}  // namespace Global::Data
