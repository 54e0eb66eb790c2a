// The one place from which the scenes' components reach the game data: the
// player's data providers, the first-login map, the balance tables and type
// catalogues, the sound table, the test settings and the opponent balance.
// A component of the loading scene, bound project-wide, so every later scene
// gets the same instance. Its references are authored (set by the scene's
// builder, or filled from the default data set) and never change afterwards.
#pragma once

#include <tuple>

#include "engine/core/Component.h"

namespace Core {
class GameSoundDataContainer;
}

namespace Global::Data {

class AudioVolumeDataProvider;
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeDataProvider;
class CurrencyDataProvider;
class FakeDataGeneratorBalanceValues;
class GameTestSettings;
class GemDataProvider;
class SoldierDynamicDataProvider;
class SoldierStaticDataWriter;
class SoldierTypeDataProvider;
class StaticBuildingMapData;
class StaticDataProvider;

class GameDataContainer final : public engine::MonoBehaviour {
 public:
  // Sets all fourteen references to the assets of the default data set (the
  // paths of DataPaths.h), registering the asset types first. All or
  // nothing: throws engine::LookupError naming the field and the path when an
  // asset cannot be loaded or is of another type, and changes no reference.
  void LoadDefaultReferences();

  // The references, in the order the data model gives them (assets owned by
  // the asset database).
  ::Global::Data::BuildingDynamicDataProvider* userBuildingDynamicDataProvider = nullptr;
  ::Global::Data::SoldierDynamicDataProvider* soldierDynamicDataProvider = nullptr;
  ::Global::Data::StaticBuildingMapData* firstLoginMapData = nullptr;
  ::Global::Data::GemDataProvider* gemDataProvider = nullptr;
  ::Global::Data::AudioVolumeDataProvider* audioVolumeDataProvider = nullptr;
  ::Global::Data::CurrencyDataProvider* currencyDataProvider = nullptr;
  ::Global::Data::BuildingStaticDataWriter* buildingStaticDataProvider = nullptr;
  ::Global::Data::SoldierStaticDataWriter* soliderStaticDataProvider = nullptr;
  ::Global::Data::StaticDataProvider* staticDataProvider = nullptr;
  ::Core::GameSoundDataContainer* gameSoundDataContainer = nullptr;
  ::Global::Data::BuildingTypeDataProvider* buildingTypeDataProvider = nullptr;
  ::Global::Data::SoldierTypeDataProvider* soliderTypeDataProvider = nullptr;
  ::Global::Data::GameTestSettings* gameTestSettings = nullptr;
  ::Global::Data::FakeDataGeneratorBalanceValues* fakeDataGeneratorBalanceValues = nullptr;

 private:
  auto References() {
    return std::tie(userBuildingDynamicDataProvider, soldierDynamicDataProvider, firstLoginMapData, gemDataProvider,
                    audioVolumeDataProvider, currencyDataProvider, buildingStaticDataProvider,
                    soliderStaticDataProvider, staticDataProvider, gameSoundDataContainer, buildingTypeDataProvider,
                    soliderTypeDataProvider, gameTestSettings, fakeDataGeneratorBalanceValues);
  }
};

}  // namespace Global::Data
