/*
 * Packs a category and a type into one decimal number and splits it again.
 */
#include "game/core/utilities/BuildingIdGenerator.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Errors.h"

namespace Core::BuildingIdGenerator {

int GenerateBuildingId(int category, int type) {
  if (category < 0 || type < 0) throw engine::ArgumentError("Building id parts must not be negative");
  int64_t scale = 1;
  // Finds the power of ten of type's leading digit: for category 3 and type 12 scale is 10, so the
  // id is 3 * 100 + 12 = 312.
  for (int rest = type; rest >= 10; rest /= 10) scale *= 10;
  int64_t id = static_cast<int64_t>(category) * scale * 10 + type;
  if (id > std::numeric_limits<int>::max()) throw engine::ArgumentError("Building id out of range");
  return static_cast<int>(id);
}

void GetBuildingType(int id, int& category, int& type) {
  if (id < 0) throw engine::ArgumentError("Building ids are never negative");
  std::string text = std::to_string(id);
  if (text.size() > 1) {
    category = text[0] - '0';
    type = std::stoi(text.substr(1));
  } else {
    // A category of 0 leaves no digit in the id.
    category = 0;
    type = id;
  }
}

}  // namespace Core::BuildingIdGenerator
