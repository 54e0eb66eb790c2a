// A battle building that hands its health losses to its loot calculator.
#pragma once

namespace WarZone {

class IBuildingLootEntity {
 public:
  virtual ~IBuildingLootEntity() = default;
  // division: the building's remaining-health fraction.
  virtual void CalculateLoot(float division) = 0;
};

}  // namespace WarZone
