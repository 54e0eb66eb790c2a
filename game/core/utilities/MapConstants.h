// Sizes and offsets of the village and battle grids.
#pragma once

namespace Core::MapConstants {

inline constexpr int MapSize = 66;
inline constexpr int WarZoneMapSize = 74;
inline constexpr int UnitNodeSizeFactor = 2;
inline constexpr int UnitGridWalkableStepOffset = 1;
inline constexpr float MapOffset = 0.25f;
inline constexpr int WarZoneMapOffset = 8;

}  // namespace Core::MapConstants
