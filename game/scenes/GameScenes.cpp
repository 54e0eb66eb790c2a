/*
 * Fills the scene manager's build list and registers the asset types, templates and start-up hook
 * that the game needs before its first frame. InstallGame registers the types first and ends with
 * RegisterScenes, which hands over one builder function for each scene. The builders run later,
 * when the scene manager calls them. Those of the preload and loading scenes share one copy of the
 * install options.
 */
#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/state/StateProvider.h"
#include "game/core/utilities/MapConstants.h"
#include "game/data/DataAssetTypes.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/loading/LoadingScene.h"
#include "game/scenes/prefabs/FxPrefabs.h"
#include "game/scenes/preload/PreloadScene.h"
#include "game/scenes/settings/LoadingSceneSettings.h"
#include "game/scenes/settings/PreloadSceneSettings.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/scenes/village/VillageContent.h"
#include "game/scenes/warzone/WarZoneScene.h"
#include "game/scenes/world/WorldScene.h"
#include "game/village/VillageAssetTypes.h"
#include "game/village/input/MapInputData.h"

namespace Scenes {

void RegisterSceneAssetTypes() {
  // Both InstallGame and a direct caller may come here, so a name is registered just when it is
  // not yet known.
  if (!engine::AssetDatabase::IsTypeRegistered("PreloadSceneSettings"))
    engine::AssetDatabase::RegisterType<PreloadSceneSettings>("PreloadSceneSettings");
  if (!engine::AssetDatabase::IsTypeRegistered("LoadingSceneSettings"))
    engine::AssetDatabase::RegisterType<LoadingSceneSettings>("LoadingSceneSettings");
}

void RegisterScenes(const GameInstallOptions& options) {
  // The builders outlive this call, and `options` may be a temporary such as the default argument.
  // They therefore hold a shared copy and not the reference.
  auto shared = std::make_shared<const GameInstallOptions>(options);
  RegisterFxPrefabs();
  engine::SceneManager::Register(SceneNames::Preload, SceneNames::PreloadIndex,
                                 [shared](engine::Scene& scene) { BuildPreloadScene(scene, *shared); });
  engine::SceneManager::Register(SceneNames::Loading, SceneNames::LoadingIndex,
                                 [shared](engine::Scene& scene) { BuildLoadingScene(scene, *shared); });
  engine::SceneManager::Register(SceneNames::Village, SceneNames::VillageIndex, [](engine::Scene& scene) {
    BuildWorldScene(scene, WorldSceneLayout{Core::MapConstants::MapSize, "VillageGround"});
    BuildVillageContent(scene);
    AddParticleSystem(scene);
  });
  engine::SceneManager::Register(SceneNames::WarZone, SceneNames::WarZoneIndex,
                                 [](engine::Scene& scene) { BuildWarZoneScene(scene); });
  // A world of the same map size as the village's, with its own ground and with neither village
  // content nor a particle system added.
  engine::SceneManager::Register(SceneNames::AttackWaiting, SceneNames::AttackWaitingIndex, [](engine::Scene& scene) {
    BuildWorldScene(scene, WorldSceneLayout{Core::MapConstants::MapSize, "AttackWaitingGround"});
  });
}

void InstallGame(const GameInstallOptions& options) {
  Core::RegisterCoreAssetTypes();
  Global::Data::RegisterDataAssetTypes();
  InVillage::RegisterVillageAssetTypes();
  Global::Tutorial::RegisterOnboardingAssetTypes();
  WarZone::RegisterBattleAssetTypes();
  DataSystem::RegisterScalarDataAssetTypes();
  InVillage::MapInputData::RegisterType();
  RegisterSceneAssetTypes();
  Core::StateProvider::InstallStartupHook();
  RegisterScenes(options);
}

}  // namespace Scenes
