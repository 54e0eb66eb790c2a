#include "game/data/DataAssetTypes.h"

#include <string>

#include "engine/platform/Assets.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"
#include "game/data/static/LevelDataContainer.h"
#include "game/data/static/LootingMechanicDataScriptable.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/static/StaticDataProvider.h"
#include "game/data/types/AnimatorData.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/data/types/ElixirStorageTankVisualData.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"

namespace Global::Data {

namespace {
template <class T>
void Register(const std::string& typeName) {
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

void RegisterDataAssetTypes() {
  // Balance tables.
  Register<BuildingStaticDataWriter>("BuildingStaticDataWriter");
  Register<SoldierStaticDataWriter>("SoldierStaticDataWriter");
  Register<StaticDataProvider>("StaticDataProvider");
  Register<LootingMechanicDataScriptable>("LootingMechanicDataScriptable");
  Register<FakeDataGeneratorBalanceValues>("FakeDataGeneratorBalanceValues");
  Register<LevelDataContainer>("LevelDataContainer");
  // Type catalogues and visuals.
  Register<AnimatorData>("AnimatorData");
  Register<BuildingTypeData>("BuildingTypeData");
  Register<BuildingTypeDataProvider>("BuildingTypeDataProvider");
  Register<SoldierTypeData>("SoldierTypeData");
  Register<SoldierTypeDataProvider>("SoldierTypeDataProvider");
  Register<BuildingAxisVisualData>("BuildingAxisVisualData");
  Register<ElixirStorageTankVisualData>("ElixirStorageTankVisualData");
  Register<CurrencySpriteDataProvider>("CurrencySpriteDataProvider");
}

}  // namespace Global::Data
