/*
 * Runs the load, show and reload cycle of one rewarded unit. InitializeRewardedAds subscribes the
 * handlers and requests the first load; later loads follow from a hidden ad, a failed display, a
 * failed load after its wait, or a show request made too early. ShowRewardedAd stores the caller's
 * callback in onAdCompleted_, and the reward event, not the hide, runs it.
 */
#include "game/online/ads/RewardedAdController.h"

#include <utility>

#include "engine/ads/AdService.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "game/online/ads/RetryDelay.h"

namespace AdvertisementSystem {

RewardedAdController::RewardedAdController(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), service_(&engine::ads::AdService::Current()) {}

// Ends the waits started by OnAdLoadFailed, whose coroutines would otherwise go on to use a
// destroyed controller.
RewardedAdController::~RewardedAdController() { retries_.Cancel(); }

void RewardedAdController::InitializeRewardedAds() {
  using namespace std::placeholders;
  engine::ads::AdCallbacks& ads = service_->Rewarded();
  // Clearing first keeps a second initialisation from subscribing twice, which would count each
  // load failure double and start two retries.
  callbacks_.clear();
  callbacks_.push_back(ads.loaded.Add(std::bind(&RewardedAdController::OnAdLoaded, this, _1, _2)));
  callbacks_.push_back(ads.loadFailed.Add(std::bind(&RewardedAdController::OnAdLoadFailed, this, _1, _2)));
  callbacks_.push_back(ads.displayed.Add(std::bind(&RewardedAdController::OnAdDisplayed, this, _1, _2)));
  callbacks_.push_back(ads.clicked.Add(std::bind(&RewardedAdController::OnAdClicked, this, _1, _2)));
  callbacks_.push_back(ads.revenuePaid.Add(std::bind(&RewardedAdController::OnAdRevenuePaid, this, _1, _2)));
  callbacks_.push_back(ads.hidden.Add(std::bind(&RewardedAdController::OnAdHidden, this, _1, _2)));
  callbacks_.push_back(ads.displayFailed.Add(std::bind(&RewardedAdController::OnAdDisplayFailed, this, _1, _2, _3)));
  callbacks_.push_back(ads.receivedReward.Add(std::bind(&RewardedAdController::OnAdReceivedReward, this, _1, _2, _3)));
  // Requested last, so the handlers are in place before the load can answer.
  LoadRewardedAd();
}

void RewardedAdController::LoadRewardedAd() { service_->LoadRewardedAd(adUnitId_); }

void RewardedAdController::ShowRewardedAd(const std::string& rewardedTag, std::function<void()> onAdCompleted) {
  (void)rewardedTag;
  if (service_->IsRewardedAdReady(adUnitId_)) {
    // Replaces a callback still held from an ad that was closed without a reward, so that older
    // caller is not told of this ad's reward.
    onAdCompleted_ = std::move(onAdCompleted);
    service_->ShowRewardedAd(adUnitId_, "", "");
  } else {
    // The callback passed in is not kept here, so the caller must ask again once the ad has
    // loaded.
    engine::Debug::LogWarning("Rewarded ad is not ready.");
    LoadRewardedAd();
  }
}

void RewardedAdController::OnAdLoaded(const std::string&, const engine::ads::AdInfo&) {
  retryAttempt_ = 0;
  engine::Debug::Log("Rewarded ad loaded successfully.");
}

// Each failure in a row doubles the wait: attempt 1 gives 1 << 1 = 2 seconds, attempt 4 gives 16,
// and attempt 9 is clamped to 6 and gives 64. A successful load sets the count back to 0.
void RewardedAdController::OnAdLoadFailed(const std::string&, const engine::ads::ErrorInfo& errorInfo) {
  ++retryAttempt_;
  const float delay = RetryDelaySeconds(retryAttempt_);
  engine::Debug::LogError("Rewarded ad failed to load. Retrying... Attempt " + std::to_string(retryAttempt_) +
                          ". Error: " + errorInfo.ToString());
  LoadAfter(delay, retries_.Token()).Forget();
}

void RewardedAdController::OnAdDisplayed(const std::string&, const engine::ads::AdInfo&) {
  engine::Debug::Log("Rewarded ad displayed.");
}

void RewardedAdController::OnAdDisplayFailed(const std::string&, const engine::ads::ErrorInfo& errorInfo,
                                             const engine::ads::AdInfo&) {
  engine::Debug::LogError("Rewarded ad failed to display. Error: " + errorInfo.ToString());
  // Loads at once, without the growing wait, and leaves retryAttempt_ alone; that count covers
  // load failures alone.
  LoadRewardedAd();
}

void RewardedAdController::OnAdClicked(const std::string&, const engine::ads::AdInfo&) {
  engine::Debug::Log("Rewarded ad clicked.");
}

void RewardedAdController::OnAdHidden(const std::string&, const engine::ads::AdInfo&) {
  // The pending callback stays: only a reward completes the ad.
  engine::Debug::Log("Rewarded ad hidden.");
  // The next load does not wait for the reward, which may come before or after the hide since the
  // callback is still held.
  LoadRewardedAd();
}

void RewardedAdController::OnAdReceivedReward(const std::string&, const engine::ads::Reward& reward,
                                              const engine::ads::AdInfo&) {
  // Taken out first: the callback may show the next ad, which keeps its own.
  std::function<void()> completed = std::move(onAdCompleted_);
  // Emptied explicitly, as a moved-from std::function has an unspecified state. A second reward
  // event with no new show in between then finds nothing to run.
  onAdCompleted_ = nullptr;
  // The callback gets no arguments: the amount and label of the reward go to the log alone.
  if (completed) completed();
  engine::Debug::Log("Rewarded ad received reward: " + std::to_string(reward.amount) + " " + reward.label);
}

void RewardedAdController::OnAdRevenuePaid(const std::string&, const engine::ads::AdInfo&) {
  engine::Debug::Log("Ad revenue paid.");
}

// The seconds and the token are taken by value, so the coroutine keeps its own copies while it is
// suspended.
engine::Task<> RewardedAdController::LoadAfter(float seconds, engine::CancellationToken token) {
  co_await engine::Delay(seconds, token);
  LoadRewardedAd();
}

}  // namespace AdvertisementSystem
