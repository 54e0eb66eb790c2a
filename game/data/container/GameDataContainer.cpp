/*
 * Fills the container's references from the default asset paths as one transaction.
 * LoadDefaultReferences registers the asset types, copies the current pointers, then runs LoadInto
 * once per reference. Each call writes straight into its member, so a failure part way leaves a
 * mix of new and old pointers until the catch block puts the copy back.
 */
#include "game/data/container/GameDataContainer.h"

#include <string>
#include <tuple>

#include "engine/core/Errors.h"
#include "engine/platform/Assets.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/static/FakeDataGeneratorBalanceValues.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/data/static/StaticDataProvider.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/data/types/SoldierTypeDataProvider.h"

namespace Global::Data {

namespace {

// T is deduced from the member passed as slot, so the member's declared type decides which asset
// class is accepted.
template <class T>
void LoadInto(T*& slot, const char* field, const char* path) {
  engine::ScriptableObject* asset = nullptr;
  try {
    asset = engine::AssetDatabase::Current().Load(path);
  } catch (const engine::EngineError& e) {
    // An engine error is rethrown as a LookupError that adds the field and path and keeps the
    // original text.
    throw engine::LookupError(std::string("GameDataContainer: cannot load '") + field + "' from '" + path +
                              "': " + e.what());
  }
  // On a type mismatch this sets the slot to null before the throw, so the caller has to restore
  // this member too, not just the earlier ones.
  slot = dynamic_cast<T*>(asset);
  if (!slot)
    throw engine::LookupError(std::string("GameDataContainer: the asset '") + path + "' for '" + field +
                              "' is not of the expected type");
}

}  // namespace

void GameDataContainer::LoadDefaultReferences() {
  // Both registrations come before the first load because the references span the two sets of
  // types.
  Core::RegisterCoreAssetTypes();
  RegisterDataAssetTypes();

  // A copy of the pointers (not of the references to them), put back when a load fails.
  const auto before = std::apply([](auto... refs) { return std::make_tuple(refs...); }, References());
  try {
    LoadInto(userBuildingDynamicDataProvider, "userBuildingDynamicDataProvider",
             DataPaths::BuildingDynamicDataProviderPath);
    LoadInto(soldierDynamicDataProvider, "soldierDynamicDataProvider", DataPaths::SoldierDynamicDataProviderPath);
    LoadInto(firstLoginMapData, "firstLoginMapData", DataPaths::FirstLoginMapDataPath);
    LoadInto(gemDataProvider, "gemDataProvider", DataPaths::GemDataProviderPath);
    LoadInto(audioVolumeDataProvider, "audioVolumeDataProvider", DataPaths::AudioVolumeDataProviderPath);
    LoadInto(currencyDataProvider, "currencyDataProvider", DataPaths::CurrencyDataProviderPath);
    LoadInto(buildingStaticDataProvider, "buildingStaticDataProvider", DataPaths::BuildingStaticDataWriterPath);
    LoadInto(soliderStaticDataProvider, "soliderStaticDataProvider", DataPaths::SoldierStaticDataWriterPath);
    LoadInto(staticDataProvider, "staticDataProvider", DataPaths::StaticDataProviderPath);
    // This class belongs to Core, and RegisterDataAssetTypes does not register it.
    LoadInto(gameSoundDataContainer, "gameSoundDataContainer", DataPaths::GameSoundDataContainerPath);
    LoadInto(buildingTypeDataProvider, "buildingTypeDataProvider", DataPaths::BuildingTypeDataProviderPath);
    LoadInto(soliderTypeDataProvider, "soliderTypeDataProvider", DataPaths::SoldierTypeDataProviderPath);
    LoadInto(gameTestSettings, "gameTestSettings", DataPaths::GameTestSettingsPath);
    LoadInto(fakeDataGeneratorBalanceValues, "fakeDataGeneratorBalanceValues",
             DataPaths::FakeDataGeneratorBalanceValuesPath);
  } catch (...) {
    // References() is a tuple of references, so assigning to it writes all the members. If the
    // fifth load fails, the four already replaced return to their old values. The bare throw then
    // passes on the same exception.
    References() = before;
    throw;
  }
}

}  // namespace Global::Data
