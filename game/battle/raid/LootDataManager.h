// The raid percentages of one battle scene. Each reader is made on first use
// with the two hall levels of that moment and then kept.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/raid/ILootDataManager.h"
#include "game/battle/raid/LootDataReaders.h"
#include "game/battle/raid/LootTownHallLevelProvider.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class LootingMechanicDataScriptable;
}  // namespace Global::Data

namespace WarZone {

class LootDataManagerBase : public engine::MonoBehaviour, public ILootDataManager {
 public:
  // Set on the scene.
  Global::Data::LootingMechanicDataScriptable* lootMechanicData = nullptr;
  Global::Data::BuildingDynamicDataProvider* enemyMapData = nullptr;
  Global::Data::BuildingDynamicDataProvider* playerMapData = nullptr;
  std::unique_ptr<ILootTownHallLevelProvider> lootTownHallLevelProvider = std::make_unique<LootTownHallLevelProvider>();

 protected:
  template <class Reader>
  ILootDataReader& ReaderFor(std::unique_ptr<ILootDataReader>& reader);

  std::unique_ptr<ILootDataReader> storageReader;
  std::unique_ptr<ILootDataReader> collectorReader;
  std::unique_ptr<ILootDataReader> clanCastleReader;
  std::unique_ptr<ILootDataReader> townHallReader;
  std::unique_ptr<ILootDataReader> differenceReader;
};

class LootDataManager final : public LootDataManagerBase {
 public:
  int GetPercentForBuildingTypes(int category, int type) override;
  int CalculateDifferencePercentBetweenTownHalls() override;
  // The default rules without the asset.
  Global::Data::VictroyDefeat GetVictroyDefeatData() override;
};

}  // namespace WarZone
