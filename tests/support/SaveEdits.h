// Edits of a saved game that tests and benchmarks make before a restart.
#pragma once

#include <vector>

#include "engine/platform/Json.h"

namespace test {

// Adds a barracks of `level` to a saved village map (unique id 100, at cell
// 50, 50: clear of the starter village), shaped like the map's first record.
inline void AddBarracks(engine::Json& map, int level) {
  engine::Json record = map["content"].front();
  record["building"] = "Barracks";
  record["commonContent"]["buildingId"] = 30;
  record["commonContent"]["level"] = level;
  record["commonContent"]["uniqueId"] = 100;
  record["commonContent"]["positionX"] = 50;
  record["commonContent"]["positionZ"] = 50;
  map["content"].push_back(record);
}

}  // namespace test
