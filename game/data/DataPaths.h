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

// The sound table, the test settings and the data factories.
inline constexpr const char* GameSoundDataContainerPath = "Sounds/GameSoundDataContainer";
inline constexpr const char* GameTestSettingsPath = "Settings/GameTestSettings";
inline constexpr const char* BuildingDataFactoryPath = "Factories/BuildingDataFactory";
inline constexpr const char* SoldierDataFactoryPath = "Factories/SoldierDataFactory";

// The local save and the player's data providers.
inline constexpr const char* GameDataSaveLoadSystemPath = "Save/GameDataSaveLoadSystem";
inline constexpr const char* BuildingDynamicDataProviderPath = "Save/Providers/BuildingDynamicDataProvider";
inline constexpr const char* CurrencyDataProviderPath = "Save/Providers/CurrencyDataProvider";
inline constexpr const char* GemDataProviderPath = "Save/Providers/GemDataProvider";
inline constexpr const char* SoldierLevelDynamicDataPath = "Save/Providers/SoldierLevelDynamicData";
inline constexpr const char* SoldierDeckPath = "Save/Providers/SoldierDeck";
inline constexpr const char* SoldierDynamicDataProviderPath = "Save/Providers/SoldierDynamicDataProvider";
inline constexpr const char* AudioVolumeDataProviderPath = "Save/Providers/AudioVolumeDataProvider";
inline constexpr const char* TutorialDataProviderPath = "Save/Providers/TutorialDataProvider";

// The first-login village.
inline constexpr const char* FirstLoginMapDataPath = "Maps/FirstLoginMap";

}  // namespace Global::Data::DataPaths
