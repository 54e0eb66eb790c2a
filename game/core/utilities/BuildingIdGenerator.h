// Building ids: the decimal text of the category followed by that of the
// type, read as one number (town hall 50, barracks 30, laboratory 32).
// Reading an id back takes its first digit as the category when it has more
// than one digit, so the two are inverse for categories 1-9 with any type and
// for category 0 with types 0-9. Negative parts, negative ids and ids beyond
// 32 bits throw engine::ArgumentError.
#pragma once

namespace Core::BuildingIdGenerator {

int GenerateBuildingId(int category, int type);
void GetBuildingType(int id, int& category, int& type);

}  // namespace Core::BuildingIdGenerator
