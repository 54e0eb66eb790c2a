/*
 * Assembles the start-up services in code and connects them by hand. The components come first,
 * each on its own child of the root, then the references between login, clans and loader, then the
 * settings and the interface. The settings feed the loader and the registry, after which the data
 * container loads its references. A failure in either of the last two steps ends on the failure
 * screen with the loader off; otherwise the quit condition is added last.
 */
#include "game/scenes/loading/LoadingScene.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Assets.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/save/GameDataSaveLoadSystem.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/EndGameReportSender.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/scenes/GameInstallOptions.h"
#include "game/scenes/RunReporter.h"
#include "game/scenes/installers/LoadingSceneInstaller.h"
#include "game/scenes/loading/LoadingInterface.h"
#include "game/scenes/loading/LoadingQuests.h"
#include "game/scenes/loading/LoadingScalarData.h"
#include "game/scenes/loading/ClanStartup.h"
#include "game/scenes/loading/StartupLogin.h"
#include "game/scenes/settings/LoadingSceneSettings.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/ScriptableManagement.h"
#include "game/startup/StartupFailureView.h"
#include "game/startup/audio/AudioManager.h"

namespace Scenes {

namespace {

// The returned pointer is not owning: the component belongs to its new child object and lives as
// long as the root does.
template <class T>
T* AddService(engine::GameObject* root, const char* name) {
  return engine::GameObject::Create(name, root->transform())->AddComponent<T>();
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene, const GameInstallOptions& options) {
  engine::GameObject* root = engine::GameObject::CreateIn(scene, "LoadingScene");
  AddService<Core::SceneLoader>(root, "SceneLoader");
  auto* cloud = AddService<PlayFabSystems::Cloud::CloudFunctionManager>(root, "CloudFunctionManager");
  AddService<PlayFabSystems::Login::PlayFabLoginManager>(root, "PlayFabLoginManager");
  auto* clans = AddService<ClanSystem::ClanManager>(root, "ClanManager");
  auto* loader = AddService<Core::GameDataManager>(root, "GameDataManager");
  auto* registry = AddService<Core::ScriptableManagement>(root, "ScriptableManagement");
  AddService<PlayFabSystems::LeaderboardManager>(root, "LeaderboardManager");
  AddService<PlayFabSystems::Matchmaker>(root, "Matchmaker");
  // Sends the battle's finish record as the match report.
  AddService<PlayFabSystems::EndGameReportSender>(root, "EndGameReportSender");
  auto* container = AddService<Global::Data::GameDataContainer>(root, "GameDataContainer");
  AddScalarData(root);
  AddQuestLevels(root);
  auto* login = AddService<StartupLogin>(root, "StartupLogin");
  // The login needs the cloud manager to read the account's data after it succeeds; without one it
  // skips the account check.
  login->Construct(cloud);
  auto* clanStartup = AddService<ClanStartup>(root, "ClanStartup");
  clanStartup->login = login;
  clanStartup->clans = clans;
  engine::WeakRef<StartupLogin> weakLogin(login);
  // The loader awaits this hook before it loads the village. The weak reference covers a login
  // object that is already gone: the hook then returns a finished task and the village loads
  // without waiting.
  loader->beforeVillageLoad = [weakLogin]() -> engine::Task<> {
    if (StartupLogin* l = weakLogin.get()) return l->WaitForLogin();
    return engine::Task<>::CompletedTask();
  };
  auto* reporter = AddService<RunReporter>(root, "RunReporter");
  reporter->report = options.report;
  reporter->failStartup = options.failStartup;

  auto* settings = engine::Resources::Load<LoadingSceneSettings>(LoadingSceneSettings::kPath);
  // Built before the settings are checked, because the failure view is needed to report that they
  // are missing. The builder accepts null settings.
  const LoadingInterface ui = BuildLoadingInterface(root->transform(), settings);
  engine::GameObject::DontDestroyOnLoad(root);
  engine::GameObject::CreateIn(scene, "Installer")->AddComponent<Core::LoadingSceneInstaller>();

  // Without its data the game cannot start: say so and leave the loader off.
  std::string failure;
  if (!settings) {
    failure = std::string("The loading scene's settings '") + LoadingSceneSettings::kPath + "' cannot be loaded";
  } else {
    loader->saveLoadSystem = settings->saveLoadSystem;
    registry->scriptableObjects = settings->scriptableObjects;
    // An exception from the references becomes the failure text, so it takes the same path as
    // missing settings instead of leaving this function.
    try {
      container->LoadDefaultReferences();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    engine::Debug::LogError("Start-up failed: " + failure);
    // Keeps the loader from running without its data, while the other services and the interface
    // stay up to show the message.
    loader->setEnabled(false);
    ui.failureView->Show(failure);
    if (options.failStartup) options.failStartup(failure);
    return;
  }

  // The quit waits for the save writer to write what is queued and stop;
  // what it still could not write fails the quit, naming the files.
  if (options.addQuitCondition && loader->saveLoadSystem) {
    engine::WeakRef<Global::GameDataLocalSystem::GameDataSaveLoadSystem> saveSystem(loader->saveLoadSystem);
    // Polled until it returns true. While the worker runs the answer is false; once it has
    // stopped, or the save system is gone, the quit may go on. The flag lives in the mutable
    // lambda, so the unsaved files are reported once even if the condition is asked again. Two
    // files a and b read as 'a', 'b' in the message.
    options.addQuitCondition([saveSystem, failQuit = options.failQuit, told = false]() mutable {
      const auto* system = saveSystem.get();
      if (system && system->IsWorkerRunning()) return false;
      if (system && !told && failQuit) {
        std::string files;
        for (const auto& file : system->UnsavedFiles()) files += (files.empty() ? "'" : ", '") + file.string() + "'";
        told = true;
        if (!files.empty()) failQuit("the game could not be saved: " + files);
      }
      return true;
    });
  }
}

}  // namespace Scenes
