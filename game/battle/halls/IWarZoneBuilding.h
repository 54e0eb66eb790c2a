// A part of a battle town hall: a component on the hall's object or below it,
// driven by WarZoneBuilding in hierarchy order.
#pragma once

#include <memory>

namespace WarZone {

struct WarZoneBuildingSharedData;

class IWarZoneBuilding {
 public:
  virtual ~IWarZoneBuilding() = default;

  // The hall was made. (It returns a value so that the container does not
  // take it for an injection method.)
  virtual bool Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) = 0;
  // The hall's level and hit points were written anew into the shared data.
  virtual void ReInitialize() = 0;
};

}  // namespace WarZone
