#include "game/online/cloud/CloudFunctionManager.h"

#include "game/data/container/GameDataContainer.h"

namespace PlayFabSystems::Cloud {

void CloudFunctionManager::Construct(Global::Data::GameDataContainer* container) {
  _buildingDynamicDataProvider = container->userBuildingDynamicDataProvider;
  _soldierDynamicDataProvider = container->soldierDynamicDataProvider;
}

}  // namespace PlayFabSystems::Cloud
