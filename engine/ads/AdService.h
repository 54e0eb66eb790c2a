// The advertisement mediation service the game calls: initialisation with an
// initialised callback; per ad kind (rewarded, interstitial, banner) loads,
// readiness, shows and the kind's callbacks, each with its unit id; the
// banner's position, background colour, show and hide; and the mediation
// debugger (a console line here).
//
// No ad network is reachable, so a local stand-in answers, always a frame or
// more after the call, as its network description says (LocalAdNetwork: from
// Ads/LocalAdNetwork.json under the data path, or set by a test): the
// initialisation after a delay or never; per kind, how many loads fail and
// with which error; a shown full-screen ad is displayed on the next frame and
// hides after a set time, a rewarded one granting its reward first. Nothing
// is drawn. One per Application (AdService::Current()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/platform/JsonFwd.h"

namespace engine::ads {

enum class AdKind { Rewarded, Interstitial, Banner };

struct AdLoadRequest {
  AdKind kind;
  std::string unitId;
  bool operator==(const AdLoadRequest&) const = default;
};

// What the network says of an ad it loaded or showed.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

// A load or display failure.
struct ErrorInfo {
  int code = 0;
  std::string message;
  // "Code: <code>, Message: <message>".
  std::string ToString() const;
  void FromJson(const Json& json);
  bool operator==(const ErrorInfo&) const = default;
};

struct Reward {
  std::string label;
  int amount = 0;
  void FromJson(const Json& json);
  bool operator==(const Reward&) const = default;
};

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// The callbacks of one ad kind, for every unit of that kind. Full-screen
// kinds raise loaded, loadFailed, displayed, displayFailed, clicked,
// revenuePaid and hidden; rewarded ads also receivedReward. Banners raise
// loaded, loadFailed, clicked, revenuePaid, expanded and collapsed.
struct AdCallbacks {
  Event<const std::string&, const AdInfo&> loaded;
  Event<const std::string&, const ErrorInfo&> loadFailed;
  Event<const std::string&, const AdInfo&> displayed;
  Event<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
  Event<const std::string&, const AdInfo&> clicked;
  Event<const std::string&, const AdInfo&> revenuePaid;
  Event<const std::string&, const AdInfo&> hidden;
  Event<const std::string&, const Reward&, const AdInfo&> receivedReward;
  Event<const std::string&, const AdInfo&> expanded;
  Event<const std::string&, const AdInfo&> collapsed;
};

// How the stand-in answers for one ad kind.
struct LocalAdKindBehaviour {
  // The first this many loads of the kind answered after the initialisation
  // (and after a test sets the description) fail.
  int failedLoads = 0;
  ErrorInfo loadError{204, "No fill"};
  // A shown full-screen ad hides this many seconds (real time) after the show.
  double displaySeconds = 5;
  // Rewarded ads: granted just before the ad hides; none: it hides without one.
  std::optional<Reward> reward;
  void FromJson(const Json& json);
};

struct LocalAdNetwork {
  // Seconds (real time) from Initialize to the initialised callback, which
  // comes a frame later at the soonest; none: the network never answers.
  std::optional<double> initializeDelaySeconds = 0.0;
  std::string networkName = "Local";
  LocalAdKindBehaviour rewarded;
  LocalAdKindBehaviour interstitial;
  LocalAdKindBehaviour banner;
  // "initialize" (false: never), "initializeDelaySeconds", "networkName",
  // "rewarded", "interstitial", "banner" (each: "failedLoads", "loadError"
  // {"code", "message"}, "displaySeconds", "reward" {"amount", "label"}).
  void FromJson(const Json& json);
};

struct BannerState {
  BannerPosition position = BannerPosition::BottomCenter;
  Color backgroundColor = Color::clear();
  bool loaded = false;
  bool shown = false;
};

class AdService final : public ApplicationService {
 public:
  AdService();
  ~AdService() override;

  static AdService& Current();

  // Raised when the network is ready; handlers must be removed by their owners.
  Event<>& OnSdkInitialized() { return initialized_; }
  // Starts the network; it answers through OnSdkInitialized a frame or more
  // later (once per call), or never, as its description says.
  void Initialize();
  bool isInitialized() const { return initializedOnce_; }

  AdCallbacks& Rewarded() { return rewarded_; }
  AdCallbacks& Interstitial() { return interstitial_; }
  AdCallbacks& Banner() { return banner_; }

  // Each load answers on a later frame: loaded (the unit is then ready) or load failed.
  void LoadRewardedAd(const std::string& unitId) { Load(AdKind::Rewarded, unitId); }
  void LoadInterstitial(const std::string& unitId) { Load(AdKind::Interstitial, unitId); }
  bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(AdKind::Rewarded, unitId); }
  bool IsInterstitialReady(const std::string& unitId) const { return IsReady(AdKind::Interstitial, unitId); }
  // Shows a ready unit (it stops being ready): displayed and revenue paid on
  // the next frame, hidden after the kind's display time. A unit that is not
  // ready answers display failed.
  void ShowRewardedAd(const std::string& unitId, const std::string& placement = {},
                      const std::string& customData = {}) {
    Show(AdKind::Rewarded, unitId, placement, customData);
  }
  void ShowInterstitial(const std::string& unitId, const std::string& placement = {},
                        const std::string& customData = {}) {
    Show(AdKind::Interstitial, unitId, placement, customData);
  }

  // Creates the unit's banner, hidden, and loads it (loaded or load failed on
  // a later frame). A second call moves it and loads it again.
  void CreateBanner(const std::string& unitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& unitId, Color color);
  // Marks a created banner shown or hidden; a loaded banner that is shown
  // pays its revenue on the next frame. Unknown units change nothing.
  void ShowBanner(const std::string& unitId);
  void HideBanner(const std::string& unitId);
  // Null for a unit with no banner.
  const BannerState* FindBanner(const std::string& unitId) const;

  // Writes the network's state to the console.
  void ShowMediationDebugger();

  // Every load asked for (banner creations included), in order.
  const std::vector<AdLoadRequest>& loadRequests() const { return requests_; }

  // The description: the file's, unless a test set one. The file is read at
  // the first Initialize; empty path: data path / Ads/LocalAdNetwork.json.
  void SetNetworkFile(std::filesystem::path path) { networkFile_ = std::move(path); }
  std::filesystem::path NetworkFile() const;
  // A test's description; its load failures count from here on.
  void SetNetworkForTests(LocalAdNetwork network) {
    network_ = std::move(network);
    loadsAnswered_.clear();
  }
  const LocalAdNetwork& network();

  // Test aids: what a player's touch on an ad would raise, at once.
  void ClickForTests(AdKind kind, const std::string& unitId);
  void SetBannerExpandedForTests(const std::string& unitId, bool expanded);

 private:
  struct Unit {
    bool ready = false;
  };
  struct Pending {
    uint64_t afterFrame = 0;  // runs on a frame after this one
    double dueTime = 0;       // and once the real time reaches this
    std::function<void()> action;
  };

  void Load(AdKind kind, const std::string& unitId);
  bool IsReady(AdKind kind, const std::string& unitId) const;
  void Show(AdKind kind, const std::string& unitId, const std::string& placement, const std::string& customData);
  void Later(std::function<void()> action, double seconds = 0, uint64_t extraFrames = 0);
  AdCallbacks& CallbacksOf(AdKind kind);
  LocalAdKindBehaviour& BehaviourOf(AdKind kind);
  AdInfo InfoFor(const std::string& unitId, const std::string& placement = {}) const;
  void OnFrame();

  Event<> initialized_;
  bool initializedOnce_ = false;
  AdCallbacks rewarded_, interstitial_, banner_;
  std::vector<AdLoadRequest> requests_;
  std::map<std::pair<AdKind, std::string>, Unit> units_;
  std::map<std::string, BannerState> banners_;
  std::map<AdKind, int> loadsAnswered_;

  std::filesystem::path networkFile_;
  std::optional<LocalAdNetwork> network_;

  std::vector<Pending> pending_;
  uint64_t frame_ = 0;
  Subscription frameStart_;
  Subscription frameHook_;
};

}  // namespace engine::ads
