/*
 * Plays the part of an ad network by queuing its answers and raising them as events on later
 * frames. Loads, shows and the initialisation go through Later, which stamps an action with the
 * current frame and a due time; OnFrame runs those whose frame has passed and whose time has come.
 * What they answer comes from one description, read from JSON on first use and then kept. Loads
 * fail until an initialisation has answered, and a full-screen ad needs a successful load before
 * each show.
 */
#include "engine/ads/AdService.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine::ads {

namespace {
constexpr uint64_t kMaxFileBytes = 1 << 16;
constexpr double kMaxSeconds = 24 * 60 * 60;

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Banner:
      return "banner";
  }
  return "?";
}
}  // namespace

std::string ErrorInfo::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

void ErrorInfo::FromJson(const Json& json) {
  json::Read(json, "code", code);
  json::Read(json, "message", message);
}

void Reward::FromJson(const Json& json) {
  json::ReadRequired(json, "label", label);
  json::ReadRequired(json, "amount", amount);
}

void LocalAdKindBehaviour::FromJson(const Json& json) {
  json::ReadInRange(json, "failedLoads", failedLoads, 0, std::numeric_limits<int>::max());
  json::Read(json, "loadError", loadError);
  json::ReadInRange(json, "displaySeconds", displaySeconds, 0.0, kMaxSeconds);
  // An absent or null reward keeps whatever `reward` already held. A given one is read into a
  // local, so the member changes only once the read has returned.
  if (auto it = json.find("reward"); it != json.end() && !it->is_null()) {
    Reward r;
    json::Read(json, "reward", r);
    reward = std::move(r);
  }
}

void LocalAdNetwork::FromJson(const Json& json) {
  // The optional delay also says whether the network answers at all, so it is split into two
  // locals and joined again below. With "initialize" false and a delay of 2, the result is nullopt
  // and the 2 is dropped.
  bool initialize = initializeDelaySeconds.has_value();
  json::Read(json, "initialize", initialize);
  double delay = initializeDelaySeconds.value_or(0);
  json::ReadInRange(json, "initializeDelaySeconds", delay, 0.0, kMaxSeconds);
  initializeDelaySeconds = initialize ? std::optional<double>(delay) : std::nullopt;
  json::Read(json, "networkName", networkName);
  json::Read(json, "rewarded", rewarded);
  json::Read(json, "interstitial", interstitial);
  json::Read(json, "banner", banner);
}

AdService::AdService() {
  // Work asked for during a frame (or between frames) is due from the next
  // frame on: each piece is stamped with the frame it was asked in.
  frameStart_ = Application::Current().AddFrameHook(FramePhase::Input, [this] { ++frame_; });
  frameHook_ = Application::Current().AddFrameHook(FramePhase::Tasks, [this] { OnFrame(); });
}

// The hook subscriptions are declared last, so they are destroyed before the queue and the maps
// that the hooks work on.
AdService::~AdService() = default;

AdService& AdService::Current() { return Application::Current().Service<AdService>(); }

std::filesystem::path AdService::NetworkFile() const {
  return networkFile_.empty() ? Paths::dataPath() / "Ads" / "LocalAdNetwork.json" : networkFile_;
}

const LocalAdNetwork& AdService::network() {
  if (!network_) {
    LocalAdNetwork read;
    try {
      read.FromJson(Json::parse(FileSystem::ReadAllText(NetworkFile(), kMaxFileBytes)));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("The local ad network could not be read, so it answers as by default: ") + e.what());
      // A failure part way through FromJson may leave some fields set, so a fresh description
      // replaces the half-filled one. It is stored like a good one: the file is not tried again on
      // the next call.
      read = LocalAdNetwork{};
    }
    network_ = std::move(read);
  }
  return *network_;
}

void AdService::Initialize() {
  const LocalAdNetwork& net = network();
  if (!net.initializeDelaySeconds) return;
  Later(
      [this] {
        // Set before the event, so handlers that ask isInitialized() get true.
        initializedOnce_ = true;
        initialized_.Invoke();
      },
      *net.initializeDelaySeconds);
}

AdCallbacks& AdService::CallbacksOf(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return rewarded_;
    case AdKind::Interstitial:
      return interstitial_;
    case AdKind::Banner:
      break;
  }
  return banner_;
}

LocalAdKindBehaviour& AdService::BehaviourOf(AdKind kind) {
  network();
  switch (kind) {
    case AdKind::Rewarded:
      return network_->rewarded;
    case AdKind::Interstitial:
      return network_->interstitial;
    case AdKind::Banner:
      break;
  }
  return network_->banner;
}

// Being const, it cannot load the description, so the network name is empty until something else
// has.
AdInfo AdService::InfoFor(const std::string& unitId, const std::string& placement) const {
  return AdInfo{unitId, network_ ? network_->networkName : std::string(), placement, 0.0};
}

void AdService::Later(std::function<void()> action, double seconds, uint64_t extraFrames) {
  pending_.push_back({frame_ + extraFrames, Time::unscaledTimeAsDouble() + seconds, std::move(action)});
}

void AdService::Load(AdKind kind, const std::string& unitId) {
  requests_.push_back({kind, unitId});
  Later([this, kind, unitId] {
    AdCallbacks& callbacks = CallbacksOf(kind);
    // Checked when the answer is due, not when the load is asked for. A load asked right after
    // Initialize with a delay of 0 passes, as the initialisation was queued first and runs first.
    // Loads refused here do not use up failedLoads.
    if (!initializedOnce_) {
      callbacks.loadFailed.Invoke(unitId, ErrorInfo{-1, "The ad network is not initialised."});
      return;
    }
    const LocalAdKindBehaviour& behaviour = BehaviourOf(kind);
    const int answered = loadsAnswered_[kind]++;
    // Counted per kind, across its units: with failedLoads 2, the answers numbered 0 and 1 fail
    // and the third load succeeds.
    const bool fails = answered < behaviour.failedLoads;
    if (kind == AdKind::Banner) {
      if (auto it = banners_.find(unitId); it != banners_.end()) it->second.loaded = !fails;
    } else if (!fails) {
      // Set before the loaded event, so a handler can show the ad at once. A failed load leaves an
      // earlier ready flag as it was.
      units_[{kind, unitId}].ready = true;
    }
    if (fails)
      callbacks.loadFailed.Invoke(unitId, behaviour.loadError);
    else
      callbacks.loaded.Invoke(unitId, InfoFor(unitId));
  });
}

bool AdService::IsReady(AdKind kind, const std::string& unitId) const {
  if (!initializedOnce_) return false;
  auto it = units_.find({kind, unitId});
  return it != units_.end() && it->second.ready;
}

void AdService::Show(AdKind kind, const std::string& unitId, const std::string& placement,
                     const std::string& customData) {
  (void)customData;  // the stand-in has no use for it
  if (!IsReady(kind, unitId)) {
    Later([this, kind, unitId, placement] {
      CallbacksOf(kind).displayFailed.Invoke(unitId, ErrorInfo{-23, "The ad is not ready to show."},
                                             InfoFor(unitId, placement));
    });
    return;
  }
  // Cleared at the call rather than at the display, so a second Show in the same frame answers
  // display failed.
  units_[{kind, unitId}].ready = false;
  const LocalAdKindBehaviour& behaviour = BehaviourOf(kind);
  Later([this, kind, unitId, placement] {
    AdCallbacks& callbacks = CallbacksOf(kind);
    const AdInfo info = InfoFor(unitId, placement);
    callbacks.displayed.Invoke(unitId, info);
    callbacks.revenuePaid.Invoke(unitId, info);
  });
  // Copied now and captured by value, so replacing the description while the ad is up does not
  // change the reward.
  std::optional<Reward> reward = kind == AdKind::Rewarded ? behaviour.reward : std::nullopt;
  // One frame after the display at the soonest, however short the display time.
  Later(
      [this, kind, unitId, placement, reward] {
        AdCallbacks& callbacks = CallbacksOf(kind);
        const AdInfo info = InfoFor(unitId, placement);
        if (reward) callbacks.receivedReward.Invoke(unitId, *reward, info);
        callbacks.hidden.Invoke(unitId, info);
      },
      behaviour.displaySeconds, 1);
}

void AdService::CreateBanner(const std::string& unitId, BannerPosition position) {
  // A repeated call finds the existing entry: its colour and shown flag stay, while loaded drops
  // to false until the new load answers.
  BannerState& banner = banners_[unitId];
  banner.position = position;
  banner.loaded = false;
  Load(AdKind::Banner, unitId);
}

void AdService::SetBannerBackgroundColor(const std::string& unitId, Color color) {
  if (auto it = banners_.find(unitId); it != banners_.end()) it->second.backgroundColor = color;
}

void AdService::ShowBanner(const std::string& unitId) {
  auto it = banners_.find(unitId);
  if (it == banners_.end()) return;
  it->second.shown = true;
  if (it->second.loaded) Later([this, unitId] { banner_.revenuePaid.Invoke(unitId, InfoFor(unitId)); });
}

void AdService::HideBanner(const std::string& unitId) {
  if (auto it = banners_.find(unitId); it != banners_.end()) it->second.shown = false;
}

// The pointer leads into a std::map, whose entries stay put when others are added.
const BannerState* AdService::FindBanner(const std::string& unitId) const {
  auto it = banners_.find(unitId);
  return it == banners_.end() ? nullptr : &it->second;
}

void AdService::ShowMediationDebugger() {
  std::string line = "Mediation debugger: network \"" + network().networkName + "\", " +
                     (initializedOnce_ ? "initialised" : "not initialised");
  for (const auto& [key, unit] : units_)
    line += std::string("; ") + KindName(key.first) + " " + key.second + (unit.ready ? " ready" : " not ready");
  for (const auto& [id, banner] : banners_)
    line += "; banner " + id + (banner.loaded ? " loaded" : " not loaded") + (banner.shown ? ", shown" : ", hidden");
  Debug::Log(line);
}

void AdService::ClickForTests(AdKind kind, const std::string& unitId) {
  CallbacksOf(kind).clicked.Invoke(unitId, InfoFor(unitId));
}

void AdService::SetBannerExpandedForTests(const std::string& unitId, bool expanded) {
  (expanded ? banner_.expanded : banner_.collapsed).Invoke(unitId, InfoFor(unitId));
}

void AdService::OnFrame() {
  // Taken first: handlers may ask for more, which waits for a later frame.
  std::vector<std::function<void()>> due;
  const double now = Time::unscaledTimeAsDouble();
  std::erase_if(pending_, [&](Pending& p) {
    // An action asked for in frame 7 is stamped 7, so it waits while frame_ is 7 and may run in 8;
    // one extra frame makes that 9.
    if (p.afterFrame >= frame_ || p.dueTime > now) return false;
    due.push_back(std::move(p.action));
    return true;
  });
  // Actions due together run in the order they were asked for, whatever their due times.
  for (auto& action : due) action();
}

}  // namespace engine::ads
