// Edits of a saved game that tests and benchmarks make before a restart.
#pragma once

#include <vector>

#include "engine/platform/Json.h"

namespace test {

// Adds a building of `level` at cell (x, z) to a saved village map, shaped
// like the map's first record.
inline void AddBuilding(engine::Json& map, const char* name, int buildingId, int uniqueId, int x, int z,
                        int level = 1) {
  engine::Json record = map["content"].front();
  record["building"] = name;
  record["commonContent"]["buildingId"] = buildingId;
  record["commonContent"]["level"] = level;
  record["commonContent"]["uniqueId"] = uniqueId;
  record["commonContent"]["positionX"] = x;
  record["commonContent"]["positionZ"] = z;
  map["content"].push_back(record);
}

// Adds a barracks of `level` to a saved village map (unique id 100, at cell
// 50, 50: clear of the starter village), shaped like the map's first record.
inline void AddBarracks(engine::Json& map, int level) { AddBuilding(map, "Barracks", 30, 100, 50, 50, level); }

}  // namespace test
