/*
 * Creates an object with a DataHandlerRegistry in the given scene and hands it the
 * finished-upgrades counter, loaded from the same path as the quest tester's integer data; the
 * scene keeps the object and nothing is returned.
 */
#include "game/scenes/village/VillageScalarData.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/values/DataHandlerRegistry.h"

namespace Scenes {

void AddScalarDataHandlers(engine::Scene& scene) {
  auto* registry =
      engine::GameObject::CreateIn(scene, "DataHandlerRegistry")->AddComponent<DataSystem::DataHandlerRegistry>();
  registry->buildingUpgradeData =
      engine::Resources::Load<DataSystem::IntegerData>(DataSystem::FinishedUpgradesDataPath);
}

}  // namespace Scenes
