/*
 * Fills the asset database with the types the village needs, core types first and then the
 * village's own. Each registration is guarded by a lookup of its name, which is what lets the
 * whole function run again without registering a name twice.
 */
#include "game/village/VillageAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/core/CoreAssetTypes.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/camera/CameraData.h"
#include "game/village/conditions/VillageBuildingCostForUpgradeCondition.h"
#include "game/village/conditions/VillageBuildingLevelCondition.h"
#include "game/village/conditions/VillageBuildingLevelEnoughForUpgradeCondition.h"
#include "game/village/conditions/VillageBuildingRequirementCondition.h"
#include "game/village/conditions/VillageMaxLevelCondition.h"

namespace InVillage {

namespace {
// The check is by name alone: if the name is already taken, T is not registered and the earlier
// entry stays.
template <class T>
void Register(const char* typeName) {
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

void RegisterVillageAssetTypes() {
  // The upgrade condition groups are core assets.
  Core::RegisterCoreAssetTypes();
  // The string is the key under which the database knows the class, so renaming a class here must
  // not change its string unless the assets change too.
  Register<CameraData>("CameraData");
  Register<Buildings::InVillageBuildingPrefabData>("InVillageBuildingPrefabData");
  Register<Buildings::VillageBuildingCostForUpgradeCondition>("VillageBuildingCostForUpgradeCondition");
  Register<Buildings::VillageBuildingLevelEnoughForUpgradeCondition>("VillageBuildingLevelEnoughForUpgradeCondition");
  Register<Buildings::VillageMaxLevelCondition>("VillageMaxLevelCondition");
  Register<Buildings::VillageBuildingRequirementCondition>("VillageBuildingRequirementCondition");
  Register<Buildings::VillageBuildingLevelCondition>("VillageBuildingLevelCondition");
}

}  // namespace InVillage
