// Takes a building's loot as it loses hit points.
#pragma once

namespace WarZone {

class ILootCalculator {
 public:
  virtual ~ILootCalculator() = default;
  // division: the building's remaining-health fraction.
  virtual void CalculateLoot(float division) = 0;
};

}  // namespace WarZone
