/*
 * Ties each game-data asset class to the type name it is known by in the asset database.
 * RegisterDataAssetTypes passes every class through Register, which skips names already present.
 * GameDataContainer calls it before loading its default assets, so the names are known by then.
 */
#include "game/data/DataAssetTypes.h"

#include <string>

#include "engine/platform/Assets.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/factories/BuildingDataFactory.h"
#include "game/data/factories/SoldierDataFactory.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/save/GameDataSaveLoadSystem.h"
#include "game/data/save/GameLocalDataItem.h"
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
// T cannot be deduced from the name, so each call states the class, and its full definition is
// included above.
template <class T>
void Register(const std::string& typeName) {
  // The check goes by name alone: if a name is already taken, even by another class, the earlier
  // registration stays.
  if (!engine::AssetDatabase::IsTypeRegistered(typeName)) engine::AssetDatabase::RegisterType<T>(typeName);
}
}  // namespace

// The calls do not depend on each other's order, since each looks only at its own name. A new
// asset class needs its include and a line here.
void RegisterDataAssetTypes() {
  // Balance tables.
  Register<BuildingStaticDataWriter>("BuildingStaticDataWriter");
  Register<SoldierStaticDataWriter>("SoldierStaticDataWriter");
  Register<StaticDataProvider>("StaticDataProvider");
  // Unlike the three tables above, this one is not among GameDataContainer's references, and
  // neither is LevelDataContainer.
  Register<LootingMechanicDataScriptable>("LootingMechanicDataScriptable");
  Register<FakeDataGeneratorBalanceValues>("FakeDataGeneratorBalanceValues");
  Register<LevelDataContainer>("LevelDataContainer");
  // Type catalogues and visuals.
  Register<AnimatorData>("AnimatorData");
  // BuildingTypeData and SoldierTypeData have no default path of their own in DataPaths.h; their
  // providers do.
  Register<BuildingTypeData>("BuildingTypeData");
  Register<BuildingTypeDataProvider>("BuildingTypeDataProvider");
  Register<SoldierTypeData>("SoldierTypeData");
  Register<SoldierTypeDataProvider>("SoldierTypeDataProvider");
  Register<BuildingAxisVisualData>("BuildingAxisVisualData");
  Register<ElixirStorageTankVisualData>("ElixirStorageTankVisualData");
  Register<CurrencySpriteDataProvider>("CurrencySpriteDataProvider");
  // Test settings and the data factories.
  Register<GameTestSettings>("GameTestSettings");
  // Both factories have default paths, but GameDataContainer holds no reference to them.
  Register<BuildingDataFactory>("BuildingDataFactory");
  Register<SoldierDataFactory>("SoldierDataFactory");
  // The player's data and its local save.
  Register<StaticBuildingMapData>("StaticBuildingMapData");
  Register<BuildingDynamicDataProvider>("BuildingDynamicDataProvider");
  Register<CurrencyDataProvider>("CurrencyDataProvider");
  Register<GemDataProvider>("GemDataProvider");
  Register<SoldierLevelDynamicData>("SoldierLevelDynamicData");
  Register<SoldierDeck>("SoldierDeck");
  Register<SoldierDynamicDataProvider>("SoldierDynamicDataProvider");
  Register<AudioVolumeDataProvider>("AudioVolumeDataProvider");
  // This class and the next live in a nested namespace, but their registered names leave it out.
  Register<GameDataLocalSystem::GameLocalDataItem>("GameLocalDataItem");
  Register<GameDataLocalSystem::GameDataSaveLoadSystem>("GameDataSaveLoadSystem");
}

}  // namespace Global::Data
