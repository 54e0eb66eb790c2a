// Answers whether listed building kinds stand in the saved village in the
// listed numbers with their construction done (by the clock). Satisfied
// entries leave the list, so once it answers true it stays true.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class GameDataContainer;
}  // namespace Global::Data

namespace DynamicVisualEventSystem {

class BuildProcessContinueChecker : public engine::MonoBehaviour {
 public:
  struct BuildingCheckerData {
    const Global::Data::BuildingTypeData* buildingTypeData = nullptr;
    // The exact number of records of the kind the map must hold.
    int32_t buildngCount = 0;
  };

  std::vector<BuildingCheckerData> buildingCheckerData;

  void Construct(Global::Data::GameDataContainer* container);

  bool IsBuildingsFinish();
  // Whether the first record of the kind has no construction running: an
  // empty build date, or the kind's first-level build time is up. False
  // without a record, and for a date that does not parse (with a line).
  bool HavingFinishProcess(const Global::Data::BuildingTypeData& typeData) const;

 private:
  Global::Data::BuildingDynamicDataProvider* _dynamicDataProvider = nullptr;
  Global::Data::BuildingStaticDataWriter* _buildingStaticDataWriter = nullptr;
};

}  // namespace DynamicVisualEventSystem
