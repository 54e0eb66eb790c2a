#include "game/online/cloud/CloudFunctionManager.h"

#include "game/data/container/GameDataContainer.h"

namespace PlayFabSystems::Cloud {

void CloudFunctionManager::Construct(Global::Data::GameDataContainer* container) {
  _buildingDynamicDataProvider = container->UserBuildingDynamicDataProvider();
  _soldierDynamicDataProvider = container->SoldierDynamicDataProvider();
}

}  // namespace PlayFabSystems::Cloud
