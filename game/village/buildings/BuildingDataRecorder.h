// Writes building changes into the village map provider, which then saves
// the map: a confirmed new building (or a new obstacle) is added as a
// record, a finished move replaces the record with its unique id.
// Subscribes to the map input hub while enabled.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/dynamic/BuildingContentDynamicData.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
}  // namespace Global::Data

namespace InVillage {
class MapInputAction;
}

namespace InVillage::Buildings {

class BuildingDataRecorder : public engine::MonoBehaviour {
 public:
  // Stores the hub and the map provider, and subscribes.
  void Construct(MapInputAction* mapInputAction, Global::Data::GameDataContainer* gameDataContainer);

  // The record gets the next unique id and is appended; the map is saved.
  void CreateBuildingData(Global::Data::BuildingContentPtr data);
  // The record with the same unique id is replaced; the map is saved.
  void UpdateBuildingData(Global::Data::BuildingContentPtr data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  MapInputAction* _mapInputAction = nullptr;
  Global::Data::BuildingDynamicDataProvider* _buildingDynamicDataProvider = nullptr;
  bool subscribed_ = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage::Buildings
