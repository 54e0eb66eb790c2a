#include "game/village/VillageAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/camera/CameraData.h"

namespace InVillage {

namespace {
template <class T>
void Register(const char* typeName) {
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

void RegisterVillageAssetTypes() {
  Register<CameraData>("CameraData");
  Register<Buildings::InVillageBuildingPrefabData>("InVillageBuildingPrefabData");
}

}  // namespace InVillage
