// The resource paths (under data/, without ".json") of the data assets that
// the game loads by default. data/README.md describes the folder.
#pragma once

namespace Global::Data::DataPaths {

// Balance tables.
inline constexpr const char* BuildingStaticDataWriterPath = "Balance/BuildingStaticData";
inline constexpr const char* SoldierStaticDataWriterPath = "Balance/SoldierStaticData";
inline constexpr const char* StaticDataProviderPath = "Balance/StaticDataProvider";
inline constexpr const char* LootingMechanicDataPath = "Balance/LootingMechanicData";
inline constexpr const char* FakeDataGeneratorBalanceValuesPath = "Balance/FakeDataGeneratorBalanceValues";
inline constexpr const char* LevelDataContainerPath = "Balance/LevelDataContainer";

// Type catalogues.
inline constexpr const char* BuildingTypeDataProviderPath = "Types/BuildingTypeDataProvider";
inline constexpr const char* SoldierTypeDataProviderPath = "Types/SoldierTypeDataProvider";

// Visual tables.
inline constexpr const char* BuildingAxisVisualDataPath = "Visuals/WallBinderSprites";
inline constexpr const char* ElixirStorageTankVisualDataPath = "Visuals/ElixirStorageTankSprites";
inline constexpr const char* CurrencySpriteDataProviderPath = "Visuals/CurrencySprites";

}  // namespace Global::Data::DataPaths
