/*
 * Creates one child object that carries both the data provider and the experience handler, and
 * fills their asset fields by path right after adding each component.
 */
#include "game/scenes/loading/LoadingScalarData.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/DataProvider.h"
#include "game/online/data/DataProviderLists.h"
#include "game/online/data/ExperienceEventHandler.h"
#include "game/online/data/IntegerData.h"
#include "game/online/data/ScalarLocalDataProvider.h"
#include "game/startup/GameDataManager.h"

namespace Scenes {

void AddScalarData(engine::GameObject* root) {
  auto* object = engine::GameObject::Create("DataProvider", root->transform());
  auto* provider = object->AddComponent<DataSystem::DataProvider>();
  // The lists and the local save item go in together through one call; neither load result is
  // checked here.
  provider->SetLists(
      engine::Resources::Load<DataSystem::DataProviderLists>(DataSystem::DataProviderListsPath),
      engine::Resources::Load<DataSystem::ScalarLocalDataProvider>(DataSystem::ScalarLocalDataProvider::kPath));
  // Shares the provider's object, so the two live and go together.
  auto* experience = object->AddComponent<DataSystem::ExperienceEventHandler>();
  experience->experienceData = engine::Resources::Load<DataSystem::IntegerData>(DataSystem::ExperienceDataPath);
}

}  // namespace Scenes
