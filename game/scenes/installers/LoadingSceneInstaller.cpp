/*
 * Registers the services that outlive the loading scene. Most are components looked up in the
 * hierarchy, so their objects have to exist by the time the container resolves them; the rest are
 * plain objects the container constructs. Non-lazy bindings are created even if nothing asks for
 * them. The quest bindings are added last by a separate function.
 */
#include "game/scenes/installers/LoadingSceneInstaller.h"

#include "game/scenes/installers/Bindings.h"
#include "game/scenes/loading/LoadingQuests.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/DataProvider.h"
#include "game/online/data/IDataProvider.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "game/startup/ScriptableManagement.h"
#include "game/startup/audio/AudioManager.h"

namespace Core {

using Scenes::BindFound;
using Scenes::BindNew;

void LoadingSceneInstaller::InstallBindings(engine::di::Container& c) {
  BindFound<SceneLoader>(c);
  BindFound<PlayFabSystems::Cloud::CloudFunctionManager>(c);
  BindFound<PlayFabSystems::Login::PlayFabLoginManager>(c);
  BindFound<ClanSystem::ClanManager>(c);
  BindFound<GameDataManager>(c);
  BindFound<ScriptableManagement>(c);
  BindFound<PlayFabSystems::LeaderboardManager>(c);
  BindFound<PlayFabSystems::Matchmaker>(c);
  BindFound<Global::Data::GameDataContainer>(c);
  // Bound under the interface alone, so users ask for IDataProvider and not for the class behind
  // it.
  c.Bind<DataSystem::IDataProvider>().To<DataSystem::DataProvider>().FromComponentInHierarchy().AsSingle().NonLazy();
  BindNew<PlayFabSystems::FindOpponent>(c);
  BindNew<SceneTransitionManager>(c);
  BindNew<Global::Data::ObstacleCreator>(c);
  // A component too: BuildCurtain adds it under the loading canvas, so that canvas must be built
  // before this binding is resolved. The versus panel below likewise comes from BuildVersusPanel.
  BindFound<CloudTransition>(c);
  BindNew<Global::Data::StolenCurrenciesHolder>(c);
  BindNew<WarZone::HealthCanvasLookManager>(c);
  BindFound<WarZone::VSPanelManager>(c);
  BindNew<AudioManager>(c);
  Scenes::InstallQuests(c);
}

}  // namespace Core
