/*
 * Passes building records from the map input hub to the village map provider. Construct and
 * OnEnable both try to subscribe, because the hub may arrive after the component is enabled; the
 * flag and the null test in Subscribe keep each event at one handler. The handlers capture this,
 * so OnDisable drops them. With no provider or no record, a handler does nothing.
 */
#include "game/village/buildings/BuildingDataRecorder.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/village/hubs/MapInputAction.h"

namespace InVillage::Buildings {

using Global::Data::BuildingContentPtr;

void BuildingDataRecorder::Construct(MapInputAction* mapInputAction,
                                     Global::Data::GameDataContainer* gameDataContainer) {
  // The old subscriptions go first: with subscribed_ still true, Subscribe would return early and
  // the new hub would never be heard.
  Unsubscribe();
  _mapInputAction = mapInputAction;
  _buildingDynamicDataProvider = gameDataContainer ? gameDataContainer->userBuildingDynamicDataProvider : nullptr;
  Subscribe();
}

void BuildingDataRecorder::OnEnable() { Subscribe(); }

void BuildingDataRecorder::OnDisable() { Unsubscribe(); }

void BuildingDataRecorder::Subscribe() {
  if (subscribed_ || !_mapInputAction) return;
  _subscriptions.push_back(_mapInputAction->OnCompleteTransportBuildingToData.Add(
      [this](BuildingContentPtr data) { UpdateBuildingData(std::move(data)); }));
  _subscriptions.push_back(_mapInputAction->OnCompleteNewBuildBuilding.Add(
      [this](BuildingContentPtr data) { CreateBuildingData(std::move(data)); }));
  subscribed_ = true;
}

void BuildingDataRecorder::Unsubscribe() {
  _subscriptions.clear();
  subscribed_ = false;
}

void BuildingDataRecorder::CreateBuildingData(BuildingContentPtr data) {
  if (_buildingDynamicDataProvider && data) _buildingDynamicDataProvider->OnAddedNewBuilding(std::move(data));
}

void BuildingDataRecorder::UpdateBuildingData(BuildingContentPtr data) {
  if (!_buildingDynamicDataProvider || !data) return;
  // Only a LookupError stops here; any other exception goes on to whoever raised the event.
  try {
    _buildingDynamicDataProvider->OnUpdateBuildingTransport(data);
  } catch (const engine::LookupError& e) {
    // A moved building whose record is not in the map: report, keep the map.
    engine::Debug::LogError(e.what(), this);
  }
}

}  // namespace InVillage::Buildings
