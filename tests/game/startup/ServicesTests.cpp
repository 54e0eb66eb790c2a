// The services the start-up brings up: the loading scene's 18 project-wide
// bindings, the preload manager's switches, the first scene's advertisement
// and analytics starters, the registry's initialisers, and the least forms
// of the online services (login result, matchmaking, data provider).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/ads/AdService.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Toggle.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/online/ads/AdMediationManager.h"
#include "game/online/analytics/AnalyticsManager.h"
#include "game/online/analytics/Initialize.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/DataProvider.h"
#include "game/online/data/IDataProvider.h"
#include "game/online/login/PlayFabLoginEvents.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/PreloadManager.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "game/startup/ScriptableManagement.h"
#include "game/startup/audio/AudioManager.h"

namespace {

using StartupServicesTest = StartupFixture;

// How a binding is met: by a component of the kept loading-scene object, or by a new plain object.
struct Binding {
  const char* name;
  // Hands the service out as void* so that unrelated types fit in one list. The pointer has to be
  // cast back to exactly the type it was resolved as.
  std::function<void*(engine::di::Container&)> resolve;
  std::function<engine::Component*(void*)> asComponent;  // empty for plain services
};

// For services that are components. The cast goes from void* to T* first and then up to
// Component*; going straight to the base could give a wrong address when T has several bases.
template <class T>
Binding Found(const char* name) {
  return {name, [](engine::di::Container& c) -> void* { return c.TryResolve<T>(); },
          [](void* p) -> engine::Component* { return static_cast<T*>(p); }};
}
// For plain services: the empty asComponent makes the loop skip the checks on scene and injection.
template <class T>
Binding New(const char* name) {
  return {name, [](engine::di::Container& c) -> void* { return c.TryResolve<T>(); }, nullptr};
}

TEST_F(StartupServicesTest, TheLoadingSceneBindsItsEighteenServicesOnceForTheWholeRun) {
  ASSERT_TRUE(RunToVillage());
  const std::vector<Binding> bindings = {
      Found<Core::SceneLoader>("SceneLoader"),
      Found<PlayFabSystems::Cloud::CloudFunctionManager>("CloudFunctionManager"),
      Found<PlayFabSystems::Login::PlayFabLoginManager>("PlayFabLoginManager"),
      Found<ClanSystem::ClanManager>("ClanManager"),
      Found<Core::GameDataManager>("GameDataManager"),
      Found<Core::ScriptableManagement>("ScriptableManagement"),
      Found<PlayFabSystems::LeaderboardManager>("LeaderboardManager"),
      Found<PlayFabSystems::Matchmaker>("Matchmaker"),
      Found<Global::Data::GameDataContainer>("GameDataContainer"),
      {"IDataProvider", [](engine::di::Container& c) -> void* { return c.TryResolve<DataSystem::IDataProvider>(); },
       [](void* p) -> engine::Component* {
         // The interface is not a component itself, so the pointer goes back to IDataProvider and
         // is then cast with a run-time check. Another implementation would give null, which the
         // loop reports.
         return dynamic_cast<DataSystem::DataProvider*>(static_cast<DataSystem::IDataProvider*>(p));
       }},
      New<PlayFabSystems::FindOpponent>("FindOpponent"),
      New<Core::SceneTransitionManager>("SceneTransitionManager"),
      New<Global::Data::ObstacleCreator>("ObstacleCreator"),
      Found<Core::CloudTransition>("CloudTransition"),
      New<Global::Data::StolenCurrenciesHolder>("StolenCurrenciesHolder"),
      New<WarZone::HealthCanvasLookManager>("HealthCanvasLookManager"),
      Found<WarZone::VSPanelManager>("VSPanelManager"),
      New<Core::AudioManager>("AudioManager"),
  };
  engine::di::Container& project = app.projectContainer();
  // The scene for objects that outlive a scene change. A component found here after the village
  // has loaded was kept and not created anew.
  engine::Scene& kept = engine::SceneManager::DontDestroyOnLoadScene();
  for (const Binding& b : bindings) {
    void* first = b.resolve(project);
    ASSERT_NE(first, nullptr) << b.name;
    // Resolving twice must give the same pointer; a binding that creates an object per request
    // would pass the null check and fail here.
    EXPECT_EQ(b.resolve(project), first) << b.name << " is a single";
    if (b.asComponent) {
      engine::Component* component = b.asComponent(first);
      ASSERT_NE(component, nullptr) << b.name;
      EXPECT_EQ(component->scene(), &kept) << b.name << " survives the village load";
      EXPECT_TRUE(component->injected()) << b.name;
    }
  }
  // The village scene's own container reaches them through the project one.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->container()->TryResolve<Core::SceneLoader>(),
            project.TryResolve<Core::SceneLoader>());

  // Each was handed its collaborators.
  auto* finder = project.TryResolve<PlayFabSystems::FindOpponent>();
  // These compare pointers, not contents: the finder must hold the very services that the
  // container gives out.
  EXPECT_EQ(finder->leaderboardManager(), project.TryResolve<PlayFabSystems::LeaderboardManager>());
  EXPECT_EQ(finder->cloudFunctionManager(), project.TryResolve<PlayFabSystems::Cloud::CloudFunctionManager>());
  EXPECT_EQ(finder->playFabLoginManager(), project.TryResolve<PlayFabSystems::Login::PlayFabLoginManager>());
  auto* container = project.TryResolve<Global::Data::GameDataContainer>();
  auto* cloud = project.TryResolve<PlayFabSystems::Cloud::CloudFunctionManager>();
  // The cloud manager and the data container have to share their providers. With two copies, a
  // change made through one would not be seen through the other.
  EXPECT_EQ(cloud->BuildingDynamicDataProvider(), container->userBuildingDynamicDataProvider);
  EXPECT_EQ(cloud->SoldierDynamicDataProvider(), container->soldierDynamicDataProvider);
  auto* data = dynamic_cast<DataSystem::DataProvider*>(project.TryResolve<DataSystem::IDataProvider>());
  EXPECT_TRUE(data->IsInitialized());
  EXPECT_EQ(data->GameDataManager(), project.TryResolve<Core::GameDataManager>());
  EXPECT_EQ(project.TryResolve<Core::SceneTransitionManager>()->LoadWarZoneType, Core::LoadWarZoneType::NONE);
}

TEST_F(StartupServicesTest, TheDataProviderLogsItsInitialisationUnderData) {
  // Set before the start-up because the line is written while it runs; a level chosen afterwards
  // could not bring it back.
  Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Info});
  ASSERT_TRUE(RunToVillage());
  bool logged = false;
  // Both texts have to occur in the same message, so a "[Data]" from another line does not count.
  for (const auto& line : console.Messages(engine::LogType::Log))
    logged |= line.find("[Data]") != std::string::npos && line.find("DataProvider Initialize") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(StartupServicesTest, ThePreloadSwitchesSetTheTestSettings) {
  Install();
  // One frame only: the switches belong to the first scene, so running on to the village would
  // leave nothing to test.
  app.Step();
  Core::PreloadManager* preload = Core::PreloadManager::Instance();
  ASSERT_NE(preload, nullptr);
  ASSERT_NE(preload->testSettings, nullptr);
  ASSERT_TRUE(preload->tutorialToggle && preload->mapDataDebuggerToggle);
  EXPECT_TRUE(preload->tutorialToggle->isOn());
  EXPECT_TRUE(preload->testSettings->Tutorial()) << "switching the tutorial on at start sets it";
  // The two switches start in opposite ways. The tutorial switch is turned on and sets the
  // settings, while the debugger switch takes its position from them.
  EXPECT_EQ(preload->mapDataDebuggerToggle->isOn(), preload->testSettings->mapDataDebugger);

  // From here on both switches write to the settings when they are moved.
  preload->mapDataDebuggerToggle->setIsOn(true);
  EXPECT_TRUE(preload->testSettings->mapDataDebugger);
  preload->tutorialToggle->setIsOn(false);
  EXPECT_FALSE(preload->testSettings->Tutorial());

  // The switches go with the first scene; the manager stays and is not called by them.
  ASSERT_TRUE(StepUntil([&] { return Loads("01_Loading") == 1; }));
  // The field turns false when its toggle is destroyed, so it can be tested after the scene has
  // gone, which a plain pointer would not allow.
  EXPECT_FALSE(preload->tutorialToggle);
  EXPECT_EQ(Core::PreloadManager::Instance(), preload);
}

// A manager of a later scene is refused as the instance and goes at the end
// of the frame, but its own set-up still runs: it wires and sets its switches,
// which let go of it when it goes. It loads nothing.
TEST_F(StartupServicesTest, ASecondPreloadManagerStillSetsItsSwitchesThenGoes) {
  ASSERT_TRUE(RunToVillage());
  Core::PreloadManager* first = Core::PreloadManager::Instance();
  ASSERT_NE(first, nullptr);
  // A separate settings asset, so that what the second manager writes cannot be mistaken for the
  // work of the first.
  auto* settings = engine::AssetDatabase::Current().Create<Global::Data::GameTestSettings>("SecondSettings");
  // Set before the manager is activated, because that is when it carries the value over to the
  // debugger switch.
  settings->mapDataDebugger = true;
  // The toggles stand on objects of their own and not under the manager's, so they are still there
  // for the last check once the manager has gone.
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<engine::ui::Toggle>();
  auto* debugger = engine::GameObject::Create("Debugger")->AddComponent<engine::ui::Toggle>();
  engine::GameObject* go = engine::GameObject::Create("SecondPreload");
  // Inactive until the fields are filled, since the set-up runs as soon as the object becomes
  // active.
  go->SetActive(false);
  auto* second = go->AddComponent<Core::PreloadManager>();
  second->testSettings = settings;
  second->tutorialToggle = tutorial;
  second->mapDataDebuggerToggle = debugger;
  go->SetActive(true);

  // No frame has run since the activation: the duplicate is marked for destruction but still
  // exists, and its set-up has already taken effect.
  EXPECT_EQ(Core::PreloadManager::Instance(), first);
  EXPECT_TRUE(go->IsDestroyRequested());
  EXPECT_TRUE(tutorial->isOn());
  EXPECT_TRUE(settings->Tutorial());
  EXPECT_TRUE(debugger->isOn());
  debugger->setIsOn(false);
  EXPECT_FALSE(settings->mapDataDebugger);

  // Taken while the object exists. After the frames below, go and second may not be used, and this
  // reference tells that the object has gone.
  engine::WeakRef<engine::GameObject> duplicate(go);
  app.StepFor(0.5);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Core::PreloadManager::Instance(), first);
  // The one load comes from the first manager's start-up; the second has added none.
  EXPECT_EQ(Loads("01_Loading"), 1u);
  tutorial->setIsOn(false);
  EXPECT_TRUE(settings->Tutorial()) << "the switch still called the manager that went";
}

TEST_F(StartupServicesTest, TheFirstSceneStartsTheAdsAndTheAnalytics) {
  Install();
  app.Step();
  auto* ads = AdvertisementSystem::AdMediationManager::Instance();
  ASSERT_NE(ads, nullptr);
  // The local ad network answers a frame later.
  EXPECT_FALSE(ads->isSdkInitialized);
  // The answer sets the flag and also sends the ad requests checked below, in the same frame.
  app.Step();
  EXPECT_TRUE(ads->isSdkInitialized);
  const auto& requests = engine::ads::AdService::Current().loadRequests();
  // One request for each kind of ad, in a fixed order: rewarded, interstitial, banner.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], (engine::ads::AdLoadRequest{engine::ads::AdKind::Rewarded, ads->rewardedAdUnitIdAndroid}));
  EXPECT_EQ(requests[1].kind, engine::ads::AdKind::Interstitial);
  EXPECT_EQ(requests[2].kind, engine::ads::AdKind::Banner);
  EXPECT_FALSE(requests[0].unitId.empty());
  // Checked again after the later scenes have loaded: the starter survives them, and the count
  // must stay at 1.
  EXPECT_EQ(engine::analytics::AnalyticsService::Current().initializeCalls(), 1);

  // Runs the start-up to its final progress report, so the checks below see the state after all
  // three scenes have loaded.
  ASSERT_TRUE(StepUntil([&] { return Reported("progress 1.00"); }));
  // No next scene is set, so the ads load none; the analytics starter is kept.
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"00_Preload", "01_Loading", "02_Village"}));
  EXPECT_NE(engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<AnalyticsManager::Initialize>(), nullptr);
  EXPECT_EQ(engine::analytics::AnalyticsService::Current().initializeCalls(), 1);
  // The ad manager is kept for the later scenes, and nothing shows an ad.
  EXPECT_EQ(AdvertisementSystem::AdMediationManager::Instance(), ads);
  EXPECT_EQ(ads->scene(), &engine::SceneManager::DontDestroyOnLoadScene());
  EXPECT_TRUE(ads->IsRewardedAdReady());
  ASSERT_NE(ads->bannerAdController(), nullptr);
  EXPECT_TRUE(ads->bannerAdController()->isAdLoaded());
  // The banner is loaded but not shown; loading it ahead does not put it on the screen.
  EXPECT_FALSE(engine::ads::AdService::Current().FindBanner(ads->bannerAdUnitId())->shown);
}

TEST_F(StartupServicesTest, TheAdManagerLoadsItsNextSceneAdditivelyAndMakesItActive) {
  // Two empty scenes take the place of the real ones, so "Next" can only be loaded by the ad
  // manager.
  engine::SceneManager::Register("Base", 0, [](engine::Scene&) {});
  engine::SceneManager::Register("Next", 1, [](engine::Scene&) {});
  app.Start();
  app.Step();
  auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdvertisementSystem::AdMediationManager>();
  // Set after the component is added but before a frame runs, which is early enough because the
  // load comes after the network's answer.
  ads->nextScene = "Next";
  app.StepFrames(3);  // started, then the network's answer, then the load
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Base", "Next"}));
  // Two scenes show that "Base" stayed loaded. The change of the active scene is a separate step,
  // checked on the next line.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(StartupServicesTest, ABuildUpgradeIsSentAsItsDesignEvent) {
  // A static call, so no manager object is needed. The name becomes part of the event's id and the
  // number its value: "GoldMine" and 3 give "build_upgrade_GoldMine" with 3.0.
  AnalyticsManager::AnalyticsManager::SendBuildUpgrade("GoldMine", 3);
  EXPECT_EQ(engine::analytics::AnalyticsService::Current().sentEvents(),
            (std::vector<engine::analytics::DesignEvent>{{"build_upgrade_GoldMine", 3.0f}}));
}

// A data asset that records when the registry tells it about the loading scene.
class RecordingInitializer final : public engine::ScriptableObject, public Core::IScriptableInitializer {
 public:
  // The log belongs to the test and is shared by its initialisers, so their calls appear in one
  // common order.
  explicit RecordingInitializer(std::vector<std::string>* log) : log_(log) {}
  void OnAwakeLoadingScene() override { log_->push_back(name() + " awake"); }
  void OnStartLoadingScene() override { log_->push_back(name() + " start"); }

 private:
  std::vector<std::string>* log_;
};

TEST_F(StartupServicesTest, TheRegistryTellsItsInitialisersInArrayOrder) {
  std::vector<std::string> log;
  RecordingInitializer first(&log), second(&log);
  first.setName("first");
  second.setName("second");
  // An asset that is no initialiser, put first in the array: the registry has to pass over it and
  // go on to the others.
  engine::ScriptableObject plain;
  engine::GameObject* go = engine::GameObject::Create("Registry");
  // Kept inactive until the array is filled, because the first round of calls comes with the
  // activation.
  go->SetActive(false);
  auto* registry = go->AddComponent<Core::ScriptableManagement>();
  registry->scriptableObjects = {&plain, &first, &second};
  go->SetActive(true);
  // Activation alone brings the awake calls, before a frame runs. The start calls follow in the
  // next frame, so an initialiser can rely on the others having been woken by then.
  EXPECT_EQ(log, (std::vector<std::string>{"first awake", "second awake"}));
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first awake", "second awake", "first start", "second start"}));
  // The array has three entries, so 7 cannot be a position in it. What comes back is the first
  // entry of the requested type, although second would match too.
  EXPECT_EQ(registry->GetScriptableData<RecordingInitializer>(7), &first);
}

TEST_F(StartupServicesTest, TheLoginManagerKeepsTheLoginResultOnlyWhileEnabled) {
  auto* login = engine::GameObject::Create("Login")->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
  EXPECT_FALSE(login->result.has_value());
  // Keeps hold of the event itself, so that its list of listeners can be examined at the end.
  auto& succeed = PlayFabSystems::Login::PlayFabLoginEvents::OnLoginSucceed();
  PlayFabSystems::Login::PlayFabLoginEvents::TriggerSuccessEvent(engine::backend::LoginResult{"A1B2"});
  ASSERT_TRUE(login->result.has_value());
  EXPECT_EQ(login->result->PlayFabId, "A1B2");

  // Disabling takes the manager off the event but keeps its stored result, so the second login
  // leaves A1B2 in place.
  login->setEnabled(false);
  PlayFabSystems::Login::PlayFabLoginEvents::TriggerSuccessEvent(engine::backend::LoginResult{"C3D4"});
  EXPECT_EQ(login->result->PlayFabId, "A1B2");
  // With the manager disabled nobody listens any more, which shows that it unsubscribed and did
  // not merely ignore the call.
  EXPECT_TRUE(succeed.empty());
}

TEST_F(StartupServicesTest, AMatchmakingLoadTurnsAwayASecondOneWhileItRuns) {
  // Lets warnings through the game's log before the first request, since the refusal of the second
  // load is checked by its warning.
  Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Warning});
  PlayFabSystems::FindOpponent finder;
  auto* matchmaker = engine::GameObject::Create("Matchmaker")->AddComponent<PlayFabSystems::Matchmaker>();
  // The finder was made without collaborators and the second argument is null, so the load runs
  // its course without finding an opponent.
  matchmaker->Construct(&finder, nullptr);

  engine::Task<> first = matchmaker->LoadOpponentData();
  // The flag is set inside the call, before a frame runs, and that is what turns away a second
  // request in the same frame.
  EXPECT_TRUE(matchmaker->IsLoading());
  engine::Task<> second = matchmaker->LoadOpponentData();
  // The refused request gives a completed, successful task and no error. A caller therefore cannot
  // read success as an opponent found and has to look at opponentInfo.
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "Wait! Already generating a match..."));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "[PlayFab]"));

  app.Step();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  // The flag must fall even when the search found nobody; if it stayed set, later requests would
  // be turned away.
  EXPECT_FALSE(matchmaker->IsLoading());
  EXPECT_FALSE(matchmaker->opponentInfo.has_value()) << "there is no backend to find one";
  // Removes the warning of the second request, which the check on the third would otherwise find
  // again.
  console.Clear();
  engine::Task<> third = matchmaker->LoadOpponentData();
  EXPECT_FALSE(console.Contains(engine::LogType::Warning, "Already generating"));
  app.Step();
  EXPECT_TRUE(third.IsCompletedSuccessfully());
}

}  // namespace
