// The advertisement manager and its controllers on the local stand-in
// network and a hand-stepped clock: the load retries and their waits, the
// show paths and their completion callbacks, the banner, the next scene, and
// what ends with the manager and the audio handler.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/async/MainLoop.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/online/ads/AdAudioHandler.h"
#include "game/online/ads/AdMediationManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using AdvertisementSystem::AdAudioHandler;
using AdvertisementSystem::AdMediationManager;
using engine::LogType;
using engine::ads::AdKind;
using engine::ads::AdService;
using engine::ads::LocalAdNetwork;
using engine::ads::Reward;

// Eight of these frames make exactly 2 seconds, so measured waits can be compared for plain
// equality.
constexpr float kDt = 0.25f;  // exact in binary, so waits measure exactly

// Every test begins with the first scene loaded and an empty console. Time moves only when a test
// steps the application, so the frame in which something happens can be checked exactly.
class AdMediationTest : public SteppedAppTest {
 protected:
  engine::ConsoleCapture console;
  std::vector<std::string> loadedScenes;

  AdMediationTest() { Begin(); }

  // The first scene loaded; the next one registered.
  void Begin() {
    // Needed because Restart comes through here again in the same test.
    loadedScenes.clear();
    engine::SceneManager::Register("First", 0, [this](engine::Scene&) { loadedScenes.push_back("First"); });
    engine::SceneManager::Register("Next", 1, [this](engine::Scene&) { loadedScenes.push_back("Next"); });
    app.Start();
    // One frame lets the start-up finish; clearing the console afterwards keeps its lines out of
    // the tests' counts.
    app.Step(kDt);
    console.Clear();
  }
  // Gives each case in a loop a new application, so load requests, the clock and the scenes do not
  // carry over from the case before.
  void Restart() {
    StartApplication();
    Begin();
  }

  AdService& ads() { return AdService::Current(); }

  // A manager with every kind enabled, started on the given network.
  AdMediationManager* Start(LocalAdNetwork network, bool banner = true) {
    // The network is set before the manager wakes, since the manager's start is what uses it.
    ads().SetNetworkForTests(std::move(network));
    engine::GameObject* go = engine::GameObject::Create("Ads");
    // Kept inactive while the component is added and filled, so that the manager wakes at
    // SetActive(true) with its switches and unit ids already in place.
    go->SetActive(false);
    auto* manager = go->AddComponent<AdMediationManager>();
    manager->rewardedAd = manager->interstitialAd = true;
    manager->bannerAd = banner;
    // Each kind gets different ids for the two platforms. The tests look up the "-android" ones,
    // so a mix-up would show.
    manager->rewardedAdUnitIdAndroid = "rewarded-android";
    manager->rewardedAdUnitIdIOS = "rewarded-ios";
    manager->interstitialAdUnitIdAndroid = "interstitial-android";
    manager->interstitialAdUnitIdIOS = "interstitial-ios";
    manager->bannerAdUnitIdAndroid = "banner-android";
    manager->bannerAdUnitIdIOS = "banner-ios";
    go->SetActive(true);
    return manager;
  }
  // Started and stepped until every first load has answered.
  AdMediationManager* StartReady(LocalAdNetwork network = {}, bool banner = true) {
    AdMediationManager* manager = Start(std::move(network), banner);
    // Three frames: after two the network is initialised and the loads are requested, and the
    // third brings the answers. A failed answer counts too, so ready here does not mean that an ad
    // is loaded.
    app.StepFrames(3, kDt);
    EXPECT_TRUE(manager->isSdkInitialized);
    // Tests that use this helper see only the lines their own calls produce.
    console.Clear();
    return manager;
  }

  // Counts every request of the kind since the application started, the first load included. Tests
  // therefore usually take a baseline and compare the difference.
  size_t Loads(AdKind kind) const {
    size_t n = 0;
    for (const auto& r : AdService::Current().loadRequests()) n += r.kind == kind;
    return n;
  }
};

// Each full-screen kind: the waits between a failed load and the next load
// request, on the frame loop's scaled clock.
TEST_F(AdMediationTest, FailedLoadsRetryAfterTwoToTheAttemptSecondsAtMostSixtyFour) {
  struct Case {
    AdKind kind;
    int failures;
    // Each wait is 2 to the power of the attempt, at most 64 seconds: attempt 5 waits 32, attempt
    // 6 waits 64, and attempt 7 would give 128 but waits 64.
    std::vector<double> waits;
    const char* failureLog;  // the first failure's line
    const char* loadedLog;
  };
  const std::vector<Case> cases{
      {AdKind::Rewarded,
       3,
       {2, 4, 8},
       "Rewarded ad failed to load. Retrying... Attempt 1. Error: Code: 204, Message: No fill",
       "Rewarded ad loaded successfully."},
      {AdKind::Interstitial,
       10,
       {2, 4, 8, 16, 32, 64, 64, 64, 64, 64},
       "Interstitial ad failed to load. Retrying... Attempt 1. Error: Code: 204, Message: No fill",
       "Interstitial ad loaded successfully."},
  };
  for (const Case& c : cases) {
    // A new application puts the request count back to zero, which the counting below relies on.
    Restart();
    LocalAdNetwork network;
    (c.kind == AdKind::Rewarded ? network.rewarded : network.interstitial).failedLoads = c.failures;
    AdMediationManager* manager = Start(network, false);
    std::vector<double> failedAt, waits;
    // The test adds its own handler beside the controller's to note the time of each failure. The
    // subscription object must stay in scope for as long as those times are needed.
    engine::ads::AdCallbacks& callbacks = c.kind == AdKind::Rewarded ? ads().Rewarded() : ads().Interstitial();
    engine::Subscription sub = callbacks.loadFailed.Add(
        [&](const std::string&, const engine::ads::ErrorInfo&) { failedAt.push_back(engine::Time::timeAsDouble()); });
    // A lambda because the controllers do not exist until the network is initialised, so they may
    // be reached only once the loop has seen a retry.
    auto attempt = [&] {
      return c.kind == AdKind::Rewarded ? manager->rewardedAdController()->retryAttempt()
                                        : manager->interstitialAdController()->retryAttempt();
    };
    // The number of retries already recorded. The first load is no retry, so a new one shows when
    // the count passes seen + 1: with none recorded, the second request is the first retry.
    size_t seen = 0;
    // 2000 frames are 500 seconds. The longer case waits 2 + 4 + 8 + 16 + 32 + 5 * 64 = 382
    // seconds, so the limit only ends a run in which the retries have stopped.
    for (int frame = 0; frame < 2000 && waits.size() < c.waits.size(); ++frame) {
      app.Step(kDt);
      if (Loads(c.kind) > seen + 1) {
        ASSERT_EQ(Loads(c.kind), seen + 2) << "one retry per failure";
        // Measured from the latest failure to the frame in which the next request shows up.
        waits.push_back(engine::Time::timeAsDouble() - failedAt.back());
        // The count is still that of the failures so far, as the new request has not been answered
        // yet.
        EXPECT_EQ(attempt(), static_cast<int>(waits.size()));
        ++seen;
      }
    }
    EXPECT_EQ(waits, c.waits);
    // The last request is the first one allowed to succeed. Two more frames bring its answer and
    // with it the reset.
    app.StepFrames(2, kDt);
    EXPECT_EQ(attempt(), 0) << "a success resets the count";
    EXPECT_TRUE(c.kind == AdKind::Rewarded ? manager->IsRewardedAdReady() : manager->IsInterstitialReady());
    EXPECT_EQ(console.Count(LogType::Error), static_cast<size_t>(c.failures));
    EXPECT_EQ(console.Messages(LogType::Error).front(), c.failureLog);
    EXPECT_TRUE(console.Contains(LogType::Log, c.loadedLog));
    // The last error carries the full number of failures, 10 for the interstitial, so the attempt
    // count goes on growing after the wait has reached its limit.
    EXPECT_NE(console.Messages(LogType::Error).back().find("Attempt " + std::to_string(c.failures) + ". Error: "),
              std::string::npos);
  }
}

TEST_F(AdMediationTest, AfterASuccessTheNextFailureWaitsTwoSecondsAgain) {
  LocalAdNetwork network;
  network.rewarded.failedLoads = 3;
  network.rewarded.reward = Reward{"Gems", 10};
  network.rewarded.displaySeconds = 1;
  AdMediationManager* manager = Start(network, false);
  // 2 + 4 + 8 seconds of waiting, and 2 more for the start and the answers in between.
  app.StepFor(2 + 4 + 8 + 2, kDt);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  EXPECT_EQ(manager->rewardedAdController()->retryAttempt(), 0);

  // The next ad fails to load once: the show's hide loads again.
  network.rewarded.failedLoads = 1;
  // Setting the network again arms one new failure. The ad that is already loaded can still be
  // shown, and only the load after its hide fails.
  ads().SetNetworkForTests(network);
  manager->ShowRewardedAd("chest", [] {});
  // Stays at -1 until the failure is reported, which is what the loop below steps for.
  double failedAt = -1;
  engine::Subscription sub = ads().Rewarded().loadFailed.Add(
      [&](const std::string&, const engine::ads::ErrorInfo&) { failedAt = engine::Time::timeAsDouble(); });
  while (failedAt < 0) app.Step(kDt);
  // The count restarts at 1. Without the reset after the earlier success it would be 4, and the
  // wait 16 seconds.
  EXPECT_EQ(manager->rewardedAdController()->retryAttempt(), 1);
  const size_t loads = Loads(AdKind::Rewarded);
  // 1.75 seconds, or seven frames, pass without a request; the eighth frame makes it.
  app.StepFor(2 - kDt, kDt);
  EXPECT_EQ(Loads(AdKind::Rewarded), loads);
  app.Step(kDt);
  EXPECT_EQ(Loads(AdKind::Rewarded), loads + 1);
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble() - failedAt, 2.0);
}

// The same show is run with and without a reward. Hiding the ad does not complete it: without a
// reward the callback is neither called nor dropped.
TEST_F(AdMediationTest, ARewardedAdCompletesOnlyWithAReward) {
  struct Case {
    std::optional<Reward> reward;
    bool completed;
    const char* rewardLog;
  };
  const std::vector<Case> cases{{Reward{"Gems", 10}, true, "Rewarded ad received reward: 10 Gems"},
                                {std::nullopt, false, nullptr}};
  for (const Case& c : cases) {
    LocalAdNetwork network;
    network.rewarded.reward = c.reward;
    network.rewarded.displaySeconds = 2;
    Restart();
    AdMediationManager* manager = StartReady(network);
    int calls = 0;
    // Taken before the show, so the one extra request counted below can only come from it.
    const size_t loads = Loads(AdKind::Rewarded);
    manager->ShowRewardedAd("chest", [&] { ++calls; });
    // The ad is used up by the call itself, before any frame is stepped.
    EXPECT_FALSE(manager->IsRewardedAdReady());
    app.Step(kDt);
    EXPECT_TRUE(console.Contains(LogType::Log, "Rewarded ad displayed."));
    EXPECT_TRUE(console.Contains(LogType::Log, "Ad revenue paid."));
    // With a display time of 2 seconds, stepping 2 more after the display reaches the hide.
    app.StepFor(2, kDt);
    EXPECT_TRUE(console.Contains(LogType::Log, "Rewarded ad hidden."));
    EXPECT_EQ(calls, c.completed ? 1 : 0);
    EXPECT_EQ(manager->rewardedAdController()->hasPendingCallback(), !c.completed) << "pending until a reward";
    if (c.rewardLog) {
      EXPECT_TRUE(console.Contains(LogType::Log, c.rewardLog));
    }
    EXPECT_EQ(Loads(AdKind::Rewarded), loads + 1) << "the hide loads the next ad";
    // The load that the hide requested is answered one frame later.
    app.Step(kDt);
    EXPECT_TRUE(manager->IsRewardedAdReady());
  }
}

TEST_F(AdMediationTest, AnInterstitialCompletesWhenHiddenThenLoadsTheNext) {
  LocalAdNetwork network;
  network.interstitial.displaySeconds = 1;
  AdMediationManager* manager = StartReady(network);
  const size_t loads = Loads(AdKind::Interstitial);
  std::vector<std::string> order;
  // The callback notes how many loads were requested by the time it runs. "loads 0" proves that it
  // runs before the next ad is requested, and its inner check that it runs before the hide is
  // logged.
  manager->ShowInterstitialAd("level", [&] {
    order.push_back("completed, loads " + std::to_string(Loads(AdKind::Interstitial) - loads));
    EXPECT_FALSE(console.Contains(LogType::Log, "Interstitial ad hidden.")) << "the callback comes first";
  });
  // The display lasts 1 second; the other half second leaves room for the frames around it.
  app.StepFor(1.5, kDt);
  EXPECT_EQ(order, std::vector<std::string>{"completed, loads 0"});
  EXPECT_TRUE(console.Contains(LogType::Log, "Interstitial ad displayed."));
  EXPECT_TRUE(console.Contains(LogType::Log, "Interstitial ad hidden."));
  EXPECT_FALSE(manager->interstitialAdController()->hasPendingCallback());
  // The request was still missing inside the callback and is there now, so it follows the
  // completion.
  EXPECT_EQ(Loads(AdKind::Interstitial), loads + 1);
}

// Straight on a controller: an unready unit warns and loads again; a failed
// display loads again and leaves a pending callback in place.
TEST_F(AdMediationTest, UnreadyShowsAndFailedDisplaysLoadAgain) {
  LocalAdNetwork network;
  // One failure for each kind leaves both units unready, with retries due in two seconds.
  network.rewarded.failedLoads = network.interstitial.failedLoads = 1;
  AdMediationManager* manager = StartReady(network);  // the first loads failed; retries wait
  const size_t rewardedLoads = Loads(AdKind::Rewarded), interstitialLoads = Loads(AdKind::Interstitial);
  bool called = false;
  manager->rewardedAdController()->ShowRewardedAd("t", [&] { called = true; });
  manager->interstitialAdController()->ShowInterstitialAd("t", [&] { called = true; });
  EXPECT_EQ(console.Messages(LogType::Warning),
            (std::vector<std::string>{"Rewarded ad is not ready.", "Interstitial ad is not ready."}));
  // No time has passed since the baseline, so these extra requests come from the shows and not
  // from the waiting retries.
  EXPECT_EQ(Loads(AdKind::Rewarded), rewardedLoads + 1);
  EXPECT_EQ(Loads(AdKind::Interstitial), interstitialLoads + 1);
  // A show that is turned down keeps no callback, so it cannot complete later with some other ad.
  EXPECT_FALSE(manager->rewardedAdController()->hasPendingCallback());

  // The single failures are used up, so the new loads succeed. This frame and the one below add up
  // to half a second, still short of the two-second retries.
  app.Step(kDt);
  ASSERT_TRUE(manager->IsInterstitialReady());
  // This show goes through the manager and leaves the callback pending that the failed display
  // below must not touch.
  manager->ShowInterstitialAd("t", [&] { called = true; });
  ads().ShowRewardedAd("rewarded-android");
  ads().ShowRewardedAd("rewarded-android");        // already showing: its display fails
  ads().ShowInterstitial("interstitial-android");  // the same
  // Cleared before the step, because the display failures are reported in the frame that follows
  // and not by the calls.
  console.Clear();
  app.Step(kDt);
  EXPECT_TRUE(console.Contains(
      LogType::Error, "Rewarded ad failed to display. Error: Code: -23, Message: The ad is not ready to show."));
  EXPECT_TRUE(console.Contains(
      LogType::Error, "Interstitial ad failed to display. Error: Code: -23, Message: The ad is not ready to show."));
  // The second display failed, yet the callback of the first show is neither run nor thrown away.
  EXPECT_TRUE(manager->interstitialAdController()->hasPendingCallback());
  EXPECT_FALSE(called);
  // Two above the baseline: one for the show that was not ready, one for the failed display.
  EXPECT_EQ(Loads(AdKind::Rewarded), rewardedLoads + 2);
  EXPECT_EQ(Loads(AdKind::Interstitial), interstitialLoads + 2);
}

TEST_F(AdMediationTest, TheBannerSitsBottomCentreOnWhiteAndShowsOnlyOnceLoaded) {
  AdMediationManager* manager = Start({});
  app.StepFrames(2, kDt);  // initialised, the banner created, its load not yet answered
  ASSERT_TRUE(manager->isSdkInitialized);
  // The pointer is kept and its shown field is read again after each call, so it follows the
  // service's live state.
  const engine::ads::BannerState* banner = ads().FindBanner("banner-android");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, engine::ads::BannerPosition::BottomCenter);
  EXPECT_EQ(banner->backgroundColor, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(Loads(AdKind::Banner), 1u);
  console.Clear();
  // The banner exists but its load is unanswered, so the call warns and leaves it hidden.
  manager->ShowBannerAd();
  EXPECT_EQ(console.Messages(LogType::Warning), std::vector<std::string>{"Banner ad is not ready to show."});
  EXPECT_FALSE(banner->shown);

  app.Step(kDt);
  EXPECT_TRUE(manager->bannerAdController()->isAdLoaded());
  EXPECT_TRUE(console.Contains(LogType::Log, "Banner ad loaded successfully."));
  manager->ShowBannerAd();
  EXPECT_TRUE(banner->shown);
  EXPECT_TRUE(console.Contains(LogType::Log, "Banner ad is now visible."));
  // Revenue is reported a frame after the banner is shown, not by the show itself.
  app.Step(kDt);
  EXPECT_TRUE(console.Contains(LogType::Log, "Banner ad revenue paid."));
  // Clicks and size changes have no caller in the manager, so the test raises them through the
  // service to reach the controller's handlers.
  ads().ClickForTests(AdKind::Banner, "banner-android");
  ads().SetBannerExpandedForTests("banner-android", true);
  ads().SetBannerExpandedForTests("banner-android", false);
  for (const char* line : {"Banner ad clicked.", "Banner ad expanded.", "Banner ad collapsed."})
    EXPECT_TRUE(console.Contains(LogType::Log, line)) << line;
  manager->HideBannerAd();
  EXPECT_FALSE(banner->shown);
  EXPECT_TRUE(console.Contains(LogType::Log, "Banner ad hidden."));
}

TEST_F(AdMediationTest, AFailedBannerLoadClearsTheFlagAndIsNotRetried) {
  LocalAdNetwork network;
  network.banner.failedLoads = 1;
  // An error of its own, to show that the banner's log line gives only the code: -1009 appears in
  // it and "Offline" does not.
  network.banner.loadError = {-1009, "Offline"};
  AdMediationManager* manager = Start(network);
  app.StepFrames(3, kDt);
  EXPECT_FALSE(manager->bannerAdController()->isAdLoaded());
  // Longer than 64 seconds, the longest wait of the full-screen ads, so a retry on their schedule
  // would show up in the count.
  app.StepFor(70, kDt);
  EXPECT_EQ(Loads(AdKind::Banner), 1u);
  // The whole list is compared, so a second failure would be noticed as well.
  EXPECT_EQ(console.Messages(LogType::Error), std::vector<std::string>{"Banner ad failed to load. Error: -1009"});
  // Hiding, unlike showing, does not ask whether the ad is loaded.
  manager->HideBannerAd();  // loaded or not
  EXPECT_TRUE(console.Contains(LogType::Log, "Banner ad hidden."));
}

TEST_F(AdMediationTest, WithBannersOffNoBannerIsMadeAndItsCallsDoNothing) {
  // Only the banner switch is off; the other two kinds start as usual.
  AdMediationManager* manager = StartReady({}, false);
  EXPECT_EQ(manager->bannerAdController(), nullptr);
  EXPECT_EQ(ads().FindBanner("banner-android"), nullptr);
  EXPECT_EQ(Loads(AdKind::Banner), 0u);
  // There is no controller behind these two calls, so they must pass over the null quietly,
  // without even a warning.
  manager->ShowBannerAd();
  manager->HideBannerAd();
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(AdMediationTest, NeverInitialisedMeansNoControllersNoReadinessNoShowsNoNextScene) {
  LocalAdNetwork network;
  // With no delay value the network never reports that it is ready.
  network.initializeDelaySeconds = std::nullopt;
  AdMediationManager* manager = Start(network);
  manager->nextScene = "Next";
  bool called = false;
  manager->ShowRewardedAd("chest", [&] { called = true; });  // before any callback
  // 30 seconds go by to show that nothing starts late or gives up waiting with an error.
  app.StepFor(30, kDt);
  EXPECT_FALSE(manager->isSdkInitialized);
  EXPECT_EQ(manager->rewardedAdController(), nullptr);
  EXPECT_EQ(manager->interstitialAdController(), nullptr);
  EXPECT_EQ(manager->bannerAdController(), nullptr);
  EXPECT_FALSE(manager->IsRewardedAdReady());
  EXPECT_FALSE(manager->IsInterstitialReady());
  // Asked again after the long wait: the calls still find no controllers and must return without
  // calling back or logging.
  manager->ShowRewardedAd("chest", [&] { called = true; });
  manager->ShowInterstitialAd("level", [&] { called = true; });
  manager->ShowBannerAd();
  manager->HideBannerAd();
  app.StepFor(10, kDt);
  EXPECT_FALSE(called);
  EXPECT_TRUE(ads().loadRequests().empty());
  EXPECT_TRUE(console.entries().empty());
  // The next scene hangs on the ready callback, so without it the first scene stays the only one.
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"First"});
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(AdMediationTest, AShowBeforeTheNetworkIsReadyIsNotKeptForLater) {
  LocalAdNetwork network;
  // The show comes after a quarter of a second, well before the network is ready at one second.
  network.initializeDelaySeconds = 1.0;
  network.rewarded.displaySeconds = 1;
  network.rewarded.reward = Reward{"Gems", 1};
  AdMediationManager* manager = Start(network);
  bool called = false;
  app.Step(kDt);
  manager->ShowRewardedAd("chest", [&] { called = true; });
  // Long enough for the network to become ready and the first ad to load, so a remembered show
  // would have displayed it by now.
  app.StepFor(5, kDt);
  // Fatal, because the checks below mean something only if an ad was there to be shown.
  ASSERT_TRUE(manager->IsRewardedAdReady());
  EXPECT_FALSE(called);
  EXPECT_FALSE(manager->rewardedAdController()->hasPendingCallback());
  EXPECT_FALSE(console.Contains(LogType::Log, "Rewarded ad displayed."));
}

TEST_F(AdMediationTest, TheNextSceneIsLoadedAdditivelyAndMadeActiveOnce) {
  AdMediationManager* manager = Start({});
  // Both fields are set after the manager was activated and still take effect, because they are
  // used only when the network reports ready in a later frame.
  manager->nextScene = "Next";
  manager->isTestBuild = true;
  app.StepFrames(4, kDt);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"First", "Next"}));
  // Two scenes are open, so the next one was added to the first and did not replace it.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
  EXPECT_TRUE(console.Contains(LogType::Log, "Mediation debugger: network \"Local\", initialised"));

  ads().Initialize();  // a second ready callback changes nothing
  app.StepFrames(3, kDt);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"First", "Next"}));
}

TEST_F(AdMediationTest, TheRetryWaitsEndWithTheManager) {
  LocalAdNetwork network;
  // One failure each leaves both controllers waiting to retry, which is the state the manager is
  // destroyed in.
  network.rewarded.failedLoads = network.interstitial.failedLoads = 1;
  AdMediationManager* manager = StartReady(network);
  const size_t loads = ads().loadRequests().size();
  EXPECT_EQ(engine::MainLoop::Current().pending(engine::WaitKind::ScaledTime), 2u) << "both retries wait";
  engine::GameObject::Destroy(manager->gameObject());
  // One frame for the destruction to take effect. It is far shorter than the two-second waits, so
  // those are ended by the destruction and have not simply run out.
  app.Step(kDt);
  EXPECT_EQ(AdMediationManager::Instance(), nullptr);
  // The service outlives the manager. A handler left in its events would be called on an object
  // that is gone.
  EXPECT_TRUE(ads().Rewarded().loadFailed.empty());
  EXPECT_TRUE(ads().Banner().loaded.empty());
  EXPECT_TRUE(ads().OnSdkInitialized().empty());
  EXPECT_EQ(engine::MainLoop::Current().pending(engine::WaitKind::ScaledTime), 0u);
  // Past the moment at which both retries were due.
  app.StepFor(5, kDt);
  EXPECT_EQ(ads().loadRequests().size(), loads) << "no wait called into the manager that went";
}

TEST_F(AdMediationTest, TheAudioHandlerHooksFullScreenAdsOnceReadyAndLetsGoWhenDestroyed) {
  // No manager is made in this test, so every handler counted below belongs to the audio handler,
  // and the test initialises the service itself.
  ads().SetNetworkForTests({});
  engine::GameObject* go = engine::GameObject::Create("Audio");
  go->AddComponent<AdAudioHandler>();
  // Until the network is ready, the handler listens for that one event only.
  EXPECT_EQ(ads().OnSdkInitialized().size(), 1u);
  EXPECT_TRUE(ads().Rewarded().displayed.empty());
  ads().Initialize();
  app.Step(kDt);
  for (auto* event : {&ads().Rewarded().displayed, &ads().Rewarded().hidden, &ads().Interstitial().displayed,
                      &ads().Interstitial().hidden})
    EXPECT_EQ(event->size(), 1u);
  ads().Initialize();  // again: still one handler each
  app.Step(kDt);
  EXPECT_EQ(ads().Rewarded().displayed.size(), 1u);

  // A shown ad whose display and hide come after the handler went.
  ads().LoadRewardedAd("r");
  app.Step(kDt);
  // The display is reported in a later frame, so destroying the object right after this call puts
  // both the display and the hide after the handler's end.
  ads().ShowRewardedAd("r");
  engine::GameObject::Destroy(go);
  app.StepFor(10, kDt);
  EXPECT_TRUE(ads().OnSdkInitialized().empty());
  EXPECT_TRUE(ads().Rewarded().displayed.empty());
  EXPECT_TRUE(ads().Interstitial().hidden.empty());
}

}  // namespace
