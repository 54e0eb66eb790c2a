// The project-wide entry to the backend's server-side functions and the
// player-data write queue. For now it only keeps the village-map and soldier
// providers it is given; start-up relies on its presence alone.
#pragma once

#include "engine/core/Component.h"

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
}  // namespace Global::Data

namespace PlayFabSystems::Cloud {

class CloudFunctionManager final : public engine::MonoBehaviour {
 public:
  // Injection method.
  void Construct(Global::Data::GameDataContainer* container);

  Global::Data::BuildingDynamicDataProvider* BuildingDynamicDataProvider() const {
    return _buildingDynamicDataProvider;
  }
  Global::Data::SoldierDynamicDataProvider* SoldierDynamicDataProvider() const { return _soldierDynamicDataProvider; }

 private:
  Global::Data::BuildingDynamicDataProvider* _buildingDynamicDataProvider = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
};

}  // namespace PlayFabSystems::Cloud
