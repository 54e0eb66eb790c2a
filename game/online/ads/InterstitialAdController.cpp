/*
 * Runs the load, show and reload cycle of one interstitial unit. InitializeInterstitialAds
 * subscribes the handlers and requests the first load; after that the events drive it, with a
 * failed load going through LoadAfter and a hidden or undisplayable ad loading at once.
 * onAdCompleted_ carries the caller's callback from ShowInterstitialAd to OnAdHidden, and
 * retryAttempt_ counts load failures since the last success.
 */
#include "game/online/ads/InterstitialAdController.h"

#include <utility>

#include "engine/ads/AdService.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "game/online/ads/RetryDelay.h"

namespace AdvertisementSystem {

InterstitialAdController::InterstitialAdController(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), service_(&engine::ads::AdService::Current()) {}

InterstitialAdController::~InterstitialAdController() { retries_.Cancel(); }

void InterstitialAdController::InitializeInterstitialAds() {
  using namespace std::placeholders;
  engine::ads::AdCallbacks& ads = service_->Interstitial();
  callbacks_.clear();
  // The handlers are bound to a raw this, so callbacks_ must hold their subscriptions and end them
  // with the controller.
  callbacks_.push_back(ads.loaded.Add(std::bind(&InterstitialAdController::OnAdLoaded, this, _1, _2)));
  callbacks_.push_back(ads.loadFailed.Add(std::bind(&InterstitialAdController::OnAdLoadFailed, this, _1, _2)));
  callbacks_.push_back(ads.displayed.Add(std::bind(&InterstitialAdController::OnAdDisplayed, this, _1, _2)));
  callbacks_.push_back(ads.clicked.Add(std::bind(&InterstitialAdController::OnAdClicked, this, _1, _2)));
  callbacks_.push_back(ads.hidden.Add(std::bind(&InterstitialAdController::OnAdHidden, this, _1, _2)));
  callbacks_.push_back(
      ads.displayFailed.Add(std::bind(&InterstitialAdController::OnAdDisplayFailed, this, _1, _2, _3)));
  // Comes after the subscriptions, so a quick answer to this first load still reaches the
  // handlers.
  LoadInterstitial();
}

void InterstitialAdController::LoadInterstitial() { service_->LoadInterstitial(adUnitId_); }

void InterstitialAdController::ShowInterstitialAd(const std::string& rewardedTag, std::function<void()> onAdCompleted) {
  (void)rewardedTag;
  if (service_->IsInterstitialReady(adUnitId_)) {
    // Stored just before the display, replacing a callback left by a failed one. When the ad is
    // not ready the new callback is dropped and the stored one stays.
    onAdCompleted_ = std::move(onAdCompleted);
    service_->ShowInterstitial(adUnitId_, "", "");
  } else {
    engine::Debug::LogWarning("Interstitial ad is not ready.");
    LoadInterstitial();
  }
}

void InterstitialAdController::OnAdLoaded(const std::string&, const engine::ads::AdInfo&) {
  // The next failure starts again at attempt 1, a 2 second wait.
  retryAttempt_ = 0;
  engine::Debug::Log("Interstitial ad loaded successfully.");
}

// The count rises before the delay is worked out: the third failure in a row gives attempt 3 and 1
// << 3 = 8 seconds. From the sixth on the shift is held at 6, so the wait stays at 64.
void InterstitialAdController::OnAdLoadFailed(const std::string&, const engine::ads::ErrorInfo& errorInfo) {
  ++retryAttempt_;
  const float delay = RetryDelaySeconds(retryAttempt_);
  engine::Debug::LogError("Interstitial ad failed to load. Retrying... Attempt " + std::to_string(retryAttempt_) +
                          ". Error: " + errorInfo.ToString());
  LoadAfter(delay, retries_.Token()).Forget();
}

void InterstitialAdController::OnAdDisplayed(const std::string&, const engine::ads::AdInfo&) {
  engine::Debug::Log("Interstitial ad displayed.");
}

void InterstitialAdController::OnAdDisplayFailed(const std::string&, const engine::ads::ErrorInfo& errorInfo,
                                                 const engine::ads::AdInfo&) {
  // The pending callback stays for the next display.
  engine::Debug::LogError("Interstitial ad failed to display. Error: " + errorInfo.ToString());
  LoadInterstitial();
}

void InterstitialAdController::OnAdClicked(const std::string&, const engine::ads::AdInfo&) {
  engine::Debug::Log("Interstitial ad clicked.");
}

void InterstitialAdController::OnAdHidden(const std::string&, const engine::ads::AdInfo&) {
  // Taken out first: the callback may show the next ad, which keeps its own.
  std::function<void()> completed = std::move(onAdCompleted_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly;
  // hasPendingCallback and the next hide rely on that.
  onAdCompleted_ = nullptr;
  if (completed) completed();
  engine::Debug::Log("Interstitial ad hidden.");
  LoadInterstitial();
}

// Uses the controller again after the wait, so it must be given the token that the destructor
// cancels.
engine::Task<> InterstitialAdController::LoadAfter(float seconds, engine::CancellationToken token) {
  co_await engine::Delay(seconds, token);
  LoadInterstitial();
}

}  // namespace AdvertisementSystem
