// The laboratory's running research, saved with the village map.
#pragma once

#include <cstdint>
#include <string>

namespace Global::Data {

struct BuildingLaboratoryDynamicData {
  bool hasSoldier = false;
  int32_t soldierUniqueID = 0;
  std::string dateTime;
};

}  // namespace Global::Data
