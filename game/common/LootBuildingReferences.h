// Identifies one looted building of a battle: its building id and grid cell.
// A key of the loot tables, so it is ordered and hashable.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Events {

struct LootBuildingReferences {
  int32_t BuildingID = 0;
  int32_t BuildingPositionX = 0;
  int32_t BuildingPositionZ = 0;

  constexpr bool operator==(const LootBuildingReferences&) const = default;
  constexpr auto operator<=>(const LootBuildingReferences&) const = default;
};

}  // namespace Events

template <>
struct std::hash<Events::LootBuildingReferences> {
  size_t operator()(const Events::LootBuildingReferences& r) const noexcept {
    // Three 32-bit fields folded with distinct odd multipliers.
    uint64_t h = static_cast<uint32_t>(r.BuildingID);
    h = h * 0x9E3779B97F4A7C15ULL + static_cast<uint32_t>(r.BuildingPositionX);
    h = h * 0xC2B2AE3D27D4EB4FULL + static_cast<uint32_t>(r.BuildingPositionZ);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
