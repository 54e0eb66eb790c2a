// The ad service on its local stand-in network: when it answers, which
// loads fail and with what, what a show raises and when, the banner's
// state, and the description read from its file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using namespace engine::ads;

class AdServiceTest : public SteppedAppTest {
 protected:
  ConsoleCapture console;
  std::vector<std::string> log;  // "<kind> <callback> <unit> [details]", in order
  std::vector<Subscription> subs;
  // Stays -1 until a hidden callback of some ad kind arrives, and then holds the unscaled time of
  // the latest one.
  double hiddenAt = -1;

  AdService& ads() { return AdService::Current(); }

  void Record(const char* kind, AdCallbacks& c) {
    // Copied into a string that each handler captures by value, because the handlers run long
    // after this call has returned.
    const std::string k = kind;
    subs.push_back(c.loaded.Add([this, k](const std::string& id, const AdInfo& info) {
      log.push_back(k + " loaded " + id + " " + info.adUnitIdentifier);
    }));
    // Load failures log the whole error text, while display failures below log only the code, so
    // expected lines differ in shape: "loadFailed r1 Code: -5, Message: Timed out" against
    // "displayFailed r -23".
    subs.push_back(c.loadFailed.Add([this, k](const std::string& id, const ErrorInfo& e) {
      log.push_back(k + " loadFailed " + id + " " + e.ToString());
    }));
    subs.push_back(c.displayed.Add([this, k](const std::string& id, const AdInfo& info) {
      log.push_back(k + " displayed " + id + " " + info.placement);
    }));
    subs.push_back(c.displayFailed.Add([this, k](const std::string& id, const ErrorInfo& e, const AdInfo&) {
      log.push_back(k + " displayFailed " + id + " " + std::to_string(e.code));
    }));
    subs.push_back(c.revenuePaid.Add(
        [this, k](const std::string& id, const AdInfo&) { log.push_back(k + " revenuePaid " + id); }));
    subs.push_back(c.hidden.Add([this, k](const std::string& id, const AdInfo&) {
      log.push_back(k + " hidden " + id);
      hiddenAt = Time::unscaledTimeAsDouble();
    }));
    subs.push_back(c.receivedReward.Add([this, k](const std::string& id, const Reward& r, const AdInfo&) {
      log.push_back(k + " reward " + id + " " + std::to_string(r.amount) + " " + r.label);
    }));
    subs.push_back(
        c.clicked.Add([this, k](const std::string& id, const AdInfo&) { log.push_back(k + " clicked " + id); }));
    subs.push_back(
        c.expanded.Add([this, k](const std::string& id, const AdInfo&) { log.push_back(k + " expanded " + id); }));
    subs.push_back(
        c.collapsed.Add([this, k](const std::string& id, const AdInfo&) { log.push_back(k + " collapsed " + id); }));
  }

  void Use(LocalAdNetwork network) {
    // The network is put in place before the handlers are added and before any test calls
    // Initialize, so every answer comes from the given description.
    ads().SetNetworkForTests(std::move(network));
    Record("rewarded", ads().Rewarded());
    Record("interstitial", ads().Interstitial());
    Record("banner", ads().Banner());
  }

  // Initialised and stepped past the answer.
  void Ready() {
    ads().Initialize();
    // One quarter-second frame is enough only for a network with a short or zero delay; a
    // description with a delay of 2 would fail the assertion below.
    app.Step(0.25f);
    // A failed ASSERT leaves only this helper, so the calling test runs on, with its log not
    // cleared.
    ASSERT_TRUE(ads().isInitialized());
    log.clear();
  }
};

TEST_F(AdServiceTest, TheInitialisationAnswersAFrameOrMoreLaterOrNever) {
  struct Case {
    std::optional<double> delay;
    double quietUntil;  // no answer up to this time after the call
    bool answers;
  };
  // With a delay of 2, seven steps of 0.25 reach 1.75 with no answer, and the further second
  // passes 2.0 and must bring exactly one. With a delay of 0 the waiting loop does not run, so
  // only the silence inside the call is checked. Without a delay, a minute and one more second
  // pass unanswered.
  const std::vector<Case> cases{{0.0, 0.0, true}, {2.0, 1.75, true}, {std::nullopt, 60.0, false}};
  for (const Case& c : cases) {
    // Each case needs a service that is not yet initialised, or the check for false below would
    // meet the previous case's state.
    StartApplication();
    LocalAdNetwork network;
    network.initializeDelaySeconds = c.delay;
    ads().SetNetworkForTests(network);
    int answers = 0;
    // Declared after the counter it refers to, so it is destroyed first at the end of each pass.
    Subscription sub = ads().OnSdkInitialized().Add([&] { ++answers; });
    app.Step(0.25f);
    const double start = Time::unscaledTimeAsDouble();
    ads().Initialize();
    EXPECT_EQ(answers, 0) << "never inside the call";
    while (Time::unscaledTimeAsDouble() - start < c.quietUntil) app.Step(0.25f);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(ads().isInitialized());
    app.StepFor(1.0, 0.25f);
    EXPECT_EQ(answers, c.answers ? 1 : 0);
    EXPECT_EQ(ads().isInitialized(), c.answers);
  }
}

TEST_F(AdServiceTest, TheFirstLoadsFailAsDescribedThenTheUnitIsReady) {
  LocalAdNetwork network;
  network.rewarded.failedLoads = 2;
  network.rewarded.loadError = {-5, "Timed out"};
  Use(network);
  // Requested before Initialize, so the failure arrives in the next step although this network
  // does answer.
  ads().LoadRewardedAd("early");
  ads().Initialize();
  app.Step();
  // A load answered before the network is ready fails and does not count.
  EXPECT_EQ(
      log,
      (std::vector<std::string>{"rewarded loadFailed early Code: -1, Message: The ad network is not initialised."}));
  log.clear();

  // With failedLoads at 2, passes one and two log the configured error and the third logs a load.
  // Readiness is false straight after every call because the answer waits for the step.
  for (int i = 0; i < 3; ++i) {
    ads().LoadRewardedAd("r1");
    EXPECT_FALSE(ads().IsRewardedAdReady("r1"));
    app.Step();
  }
  ads().LoadInterstitial("i1");  // the kinds count apart
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded loadFailed r1 Code: -5, Message: Timed out",
                                           "rewarded loadFailed r1 Code: -5, Message: Timed out",
                                           "rewarded loaded r1 r1", "interstitial loaded i1 i1"}));
  EXPECT_TRUE(ads().IsRewardedAdReady("r1"));
  EXPECT_FALSE(ads().IsRewardedAdReady("i1")) << "readiness is per kind and unit";
  EXPECT_TRUE(ads().IsInterstitialReady("i1"));
  // The early load, three for r1 and one for i1 make five: requests are recorded even when they
  // fail, and index 4 is the newest.
  EXPECT_EQ(ads().loadRequests().size(), 5u);
  EXPECT_EQ(ads().loadRequests()[4], (AdLoadRequest{AdKind::Interstitial, "i1"}));
}

TEST_F(AdServiceTest, AShownAdIsDisplayedNextFrameAndHidesAfterItsTimeTheRewardFirst) {
  struct Case {
    AdKind kind;
    std::optional<Reward> reward;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {AdKind::Rewarded,
       Reward{"Gems", 10},
       {"rewarded displayed u place", "rewarded revenuePaid u", "rewarded reward u 10 Gems", "rewarded hidden u"}},
      {AdKind::Rewarded, std::nullopt, {"rewarded displayed u place", "rewarded revenuePaid u", "rewarded hidden u"}},
      {AdKind::Interstitial,
       Reward{"Gems", 10},  // interstitials grant nothing
       {"interstitial displayed u place", "interstitial revenuePaid u", "interstitial hidden u"}},
  };
  for (const Case& c : cases) {
    StartApplication();
    log.clear();
    // Use subscribes all handlers again in every pass, so the subscriptions of the previous pass
    // are dropped first.
    subs.clear();
    LocalAdNetwork network;
    network.rewarded.displaySeconds = network.interstitial.displaySeconds = 3;
    // Both kinds get the same reward, so the interstitial case shows that a configured reward is
    // ignored there rather than merely absent.
    network.rewarded.reward = network.interstitial.reward = c.reward;
    Use(network);
    Ready();
    const bool rewarded = c.kind == AdKind::Rewarded;
    rewarded ? ads().LoadRewardedAd("u") : ads().LoadInterstitial("u");
    app.Step(0.25f);
    // Drops the loaded line, leaving only what the show raises.
    log.clear();
    const double shownAt = Time::unscaledTimeAsDouble();
    rewarded ? ads().ShowRewardedAd("u", "place") : ads().ShowInterstitial("u", "place");
    EXPECT_FALSE(rewarded ? ads().IsRewardedAdReady("u") : ads().IsInterstitialReady("u")) << "a shown ad is used";
    EXPECT_TRUE(log.empty());
    app.Step(0.25f);
    // The first frame after the show brings the displayed and revenuePaid lines together; the
    // reward and hidden lines must wait for the display time.
    EXPECT_EQ(log.size(), 2u);
    app.StepFor(4, 0.25f);
    EXPECT_EQ(log, c.expected);
    // The display time counts from the show call, not from the displayed callback: shown at t,
    // displayed at t + 0.25, hidden at t + 3.
    EXPECT_DOUBLE_EQ(hiddenAt - shownAt, 3.0);
  }
}

TEST_F(AdServiceTest, ShowingAnUnreadyUnitFailsItsDisplayNextFrame) {
  Use({});
  ads().LoadInterstitial("i");
  ads().ShowInterstitial("i");  // before the network is ready
  ads().Initialize();
  app.Step();
  ads().ShowRewardedAd("r");  // never loaded
  // The show just above adds nothing yet, so the log still holds only the two interstitial
  // failures, in the order of their calls.
  EXPECT_EQ(log,
            (std::vector<std::string>{"interstitial loadFailed i Code: -1, Message: The ad network is not initialised.",
                                      "interstitial displayFailed i -23"}));
  app.Step();
  EXPECT_EQ(log.back(), "rewarded displayFailed r -23");
}

TEST_F(AdServiceTest, ABannerKeepsItsPlaceColourLoadAndVisibility) {
  LocalAdNetwork network;
  network.banner.failedLoads = 1;
  Use(network);
  Ready();
  EXPECT_EQ(ads().FindBanner("b"), nullptr);
  // This early show is not remembered either: the banner created next is still expected to be not
  // shown.
  ads().ShowBanner("b");  // unknown units change nothing
  ads().CreateBanner("b", BannerPosition::TopLeft);
  ads().SetBannerBackgroundColor("b", Color(1, 0, 0, 1));
  app.Step();
  // The pointer is kept across the second CreateBanner and read again without a new lookup, so the
  // service must update the same state object in place.
  const BannerState* banner = ads().FindBanner("b");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, BannerPosition::TopLeft);
  EXPECT_EQ(banner->backgroundColor, Color(1, 0, 0, 1));
  EXPECT_FALSE(banner->loaded);
  EXPECT_FALSE(banner->shown);

  ads().CreateBanner("b", BannerPosition::BottomCenter);  // again: moved and loaded
  app.Step();
  EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
  EXPECT_TRUE(banner->loaded);
  ads().ShowBanner("b");
  EXPECT_TRUE(banner->shown);
  app.Step();
  ads().HideBanner("b");
  EXPECT_FALSE(banner->shown);
  // No step follows these three calls, so their callbacks must be raised inside the calls, and
  // they are raised although the banner is hidden by now.
  ads().SetBannerExpandedForTests("b", true);
  ads().SetBannerExpandedForTests("b", false);
  ads().ClickForTests(AdKind::Banner, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"banner loadFailed b Code: 204, Message: No fill", "banner loaded b b",
                                           "banner revenuePaid b", "banner expanded b", "banner collapsed b",
                                           "banner clicked b"}));
  // Each CreateBanner makes its own load request, including the second one for a unit that already
  // exists.
  EXPECT_EQ(ads().loadRequests(), (std::vector<AdLoadRequest>{{AdKind::Banner, "b"}, {AdKind::Banner, "b"}}));
}

TEST_F(AdServiceTest, TheDescriptionIsReadFromItsFile) {
  TempFolder folder;
  // The banner section and the interstitial reward are left out on purpose, to check that missing
  // entries keep their defaults.
  WriteTextFile(folder.path() / "net.json", R"({"initialize": true, "initializeDelaySeconds": 0.5,
    "networkName": "Bench",
    "rewarded": {"failedLoads": 3, "loadError": {"code": 7, "message": "Busy"}, "displaySeconds": 2,
                 "reward": {"amount": 5, "label": "Coins"}},
    "interstitial": {"displaySeconds": 1}})");
  WriteTextFile(folder.path() / "never.json", R"({"initialize": false})");
  // Well-formed JSON whose negative count makes the whole file count as unreadable.
  WriteTextFile(folder.path() / "bad.json", R"({"rewarded": {"failedLoads": -1}})");

  ads().SetNetworkFile(folder.path() / "net.json");
  const LocalAdNetwork& read = ads().network();
  EXPECT_EQ(read.initializeDelaySeconds, std::optional<double>(0.5));
  EXPECT_EQ(read.networkName, "Bench");
  EXPECT_EQ(read.rewarded.failedLoads, 3);
  EXPECT_EQ(read.rewarded.loadError, (ErrorInfo{7, "Busy"}));
  EXPECT_DOUBLE_EQ(read.rewarded.displaySeconds, 2);
  EXPECT_EQ(read.rewarded.reward, (Reward{"Coins", 5}));
  EXPECT_DOUBLE_EQ(read.interstitial.displaySeconds, 1);
  EXPECT_EQ(read.interstitial.reward, std::nullopt);
  EXPECT_EQ(read.banner.failedLoads, 0);

  StartApplication();
  ads().SetNetworkFile(folder.path() / "never.json");
  // Turning initialize off is read as an empty delay, the same value that stands for a network
  // that never answers.
  EXPECT_EQ(ads().network().initializeDelaySeconds, std::nullopt);

  // A bad file is reported and the network answers as by default.
  for (const char* file : {"bad.json", "missing.json"}) {
    StartApplication();
    console.Clear();
    ads().SetNetworkFile(folder.path() / file);
    ads().Initialize();
    // Counted after both calls, so setting the file and initialising may report the problem only
    // once between them.
    EXPECT_EQ(console.Count(LogType::Error), 1u) << file;
    EXPECT_TRUE(console.Contains(LogType::Error, "The local ad network could not be read")) << file;
    app.Step();
    EXPECT_TRUE(ads().isInitialized()) << file;
  }
}

TEST_F(AdServiceTest, TheShippedDescriptionIsReadyAtOnceWithoutFailures) {
  const LocalAdNetwork& shipped = ads().network();
  EXPECT_EQ(console.Count(LogType::Error), 0u);
  EXPECT_EQ(shipped.initializeDelaySeconds, std::optional<double>(0.0));
  // Adding the counts is enough to show that each is zero, because a description with a negative
  // count is rejected.
  EXPECT_EQ(shipped.rewarded.failedLoads + shipped.interstitial.failedLoads + shipped.banner.failedLoads, 0);
  EXPECT_TRUE(shipped.rewarded.reward.has_value());
}

TEST_F(AdServiceTest, TheMediationDebuggerWritesTheNetworksStateAsOneLine) {
  Use({});
  Ready();
  ads().LoadRewardedAd("r");
  ads().CreateBanner("b", BannerPosition::BottomCenter);
  app.Step();
  // Clears earlier messages, since the comparison below demands that the debugger's line be the
  // only one logged.
  console.Clear();
  ads().ShowMediationDebugger();
  EXPECT_EQ(console.Messages(LogType::Log),
            (std::vector<std::string>{
                "Mediation debugger: network \"Local\", initialised; rewarded r ready; banner b loaded, hidden"}));
}

}  // namespace
