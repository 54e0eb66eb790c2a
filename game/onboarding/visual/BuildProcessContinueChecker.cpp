/*
 * Compares a list of wanted building kinds with the saved map and drops each entry once its count
 * matches and its construction is over. Construct must supply the data providers first.
 * IsBuildingsFinish then walks the list and asks HavingFinishProcess about entries whose count is
 * right, which weighs the saved start date against the build time from the balance tables.
 */
#include "game/onboarding/visual/BuildProcessContinueChecker.h"

#include <optional>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"

namespace DynamicVisualEventSystem {

void BuildProcessContinueChecker::Construct(Global::Data::GameDataContainer* container) {
  _dynamicDataProvider = container->userBuildingDynamicDataProvider;
  _buildingStaticDataWriter = container->buildingStaticDataProvider;
}

bool BuildProcessContinueChecker::IsBuildingsFinish() {
  if (!_dynamicDataProvider) throw engine::InvalidOperationError("The building checker has no village map");
  const Global::Data::BuildingMapDynamicData& map = _dynamicDataProvider->BuildingMapData();
  // The index advances only past entries that stay, since an erase moves the next entry into the
  // same place. An empty list answers true at once.
  for (size_t i = 0; i < buildingCheckerData.size();) {
    const BuildingCheckerData& entry = buildingCheckerData[i];
    // The order matters: a null kind is rejected before it is dereferenced, and the date is
    // examined only when the count fits. With 2 wanted, 3 on the map do not satisfy the entry.
    const bool satisfied = entry.buildingTypeData &&
                           map.GetHavingAmount(entry.buildingTypeData->ID()) == entry.buildngCount &&
                           HavingFinishProcess(*entry.buildingTypeData);
    if (satisfied)
      buildingCheckerData.erase(buildingCheckerData.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  return buildingCheckerData.empty();
}

bool BuildProcessContinueChecker::HavingFinishProcess(const Global::Data::BuildingTypeData& typeData) const {
  if (!_dynamicDataProvider) throw engine::InvalidOperationError("The building checker has no village map");
  const auto& records = _dynamicDataProvider->BuildingMapData().content;
  if (!records) return false;
  for (const Global::Data::BuildingContentPtr& record : *records) {
    // Every path below this test returns, so later records of the same kind are not examined.
    if (!record || record->commonContent.buildingId != typeData.ID()) continue;
    const std::string& buildDate = record->commonContent.buildDate;
    if (buildDate.empty()) return true;
    const std::optional<engine::DateTime> started = engine::DateTime::TryParseInvariant(buildDate);
    if (!started) {
      engine::Debug::LogError("The build date \"" + buildDate + "\" of building " + std::to_string(typeData.ID()) +
                                  " does not parse; it counts as not finished",
                              this);
      return false;
    }
    if (!_buildingStaticDataWriter) throw engine::InvalidOperationError("The building checker has no balance tables");
    const int buildSeconds = _buildingStaticDataWriter->Data().GetBuildTime(typeData).TotalSeconds();
    // With a build time of 90 seconds, a start 89 seconds ago is unfinished and one 90 seconds ago
    // is done.
    return (engine::DateTime::Now() - *started).TotalSeconds() >= buildSeconds;
  }
  return false;
}

}  // namespace DynamicVisualEventSystem
