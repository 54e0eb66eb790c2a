/*
 * Brings up the advertisement service and passes show and hide calls to one controller per ad
 * kind. Start subscribes and initialises; the ready callback sets isSdkInitialized, creates the
 * controllers and loads the next scene. That flag, the kind's switch and its controller together
 * gate the calls that follow.
 */
#include "game/online/ads/AdMediationManager.h"

#include <memory>
#include <utility>

#include "engine/ads/AdService.h"
#include "engine/core/Console.h"
#include "engine/core/SceneManager.h"

namespace AdvertisementSystem {

void AdMediationManager::Start() {
  service_ = &engine::ads::AdService::Current();
  // Subscribed before Initialize, so a ready callback raised during that call is not missed.
  initializedHandler_ = service_->OnSdkInitialized().Add([this] { OnSdkInitialized(); });
  service_->Initialize();
}

void AdMediationManager::OnDestroy() {
  // Dropped first, so no late ready callback can create controllers during the teardown.
  initializedHandler_.Reset();
  // The controllers go first: their callbacks and retry waits end here.
  rewardedAdController_.reset();
  interstitialAdController_.reset();
  bannerAdController_.reset();
  service_ = nullptr;
}

void AdMediationManager::OnSdkInitialized() {
  // The state never goes back, and the next scene is loaded once.
  if (isSdkInitialized) return;
  engine::Debug::Log("AdMediationManager: the advertisement service is initialised", this);
  isSdkInitialized = true;
  LoadAds();
  LoadNextScene();
  if (isTestBuild && service_) service_->ShowMediationDebugger();
}

// Skips a kind that already has its controller, so a repeated call neither replaces one nor loses
// its pending callback.
void AdMediationManager::LoadAds() {
  if (rewardedAd && !rewardedAdController_) {
    rewardedAdController_ = std::make_unique<RewardedAdController>(rewardedAdUnitId());
    rewardedAdController_->InitializeRewardedAds();
  }
  if (interstitialAd && !interstitialAdController_) {
    interstitialAdController_ = std::make_unique<InterstitialAdController>(interstitialAdUnitId());
    interstitialAdController_->InitializeInterstitialAds();
  }
  if (bannerAd && !bannerAdController_) {
    bannerAdController_ = std::make_unique<BannerAdController>(bannerAdUnitId());
    bannerAdController_->InitializeBannerAds();
  }
}

void AdMediationManager::LoadNextScene() {
  if (nextScene.empty()) return;
  auto operation = engine::SceneManager::LoadSceneAsync(nextScene, engine::LoadSceneMode::Additive);
  if (!operation) return;
  // The operation stores this callback; a shared pointer in it would make the operation keep
  // itself alive.
  std::weak_ptr<engine::AsyncOperation> weak = operation;
  operation->OnCompleted([weak] {
    if (auto done = weak.lock())
      if (done->scene()) engine::SceneManager::SetActiveScene(done->scene());
  });
}

// The tests run left to right, so service_, null before Start and after OnDestroy, is checked
// before it is used.
bool AdMediationManager::IsRewardedAdReady() const {
  return isSdkInitialized && rewardedAd && rewardedAdController_ && service_ &&
         service_->IsRewardedAdReady(rewardedAdUnitId());
}

bool AdMediationManager::IsInterstitialReady() const {
  return isSdkInitialized && interstitialAd && interstitialAdController_ && service_ &&
         service_->IsInterstitialReady(interstitialAdUnitId());
}

// When the ad is not ready the call ends here: onAdCompleted is dropped without being run, and no
// load is requested.
void AdMediationManager::ShowRewardedAd(const std::string& rewardedTag, std::function<void()> onAdCompleted) {
  if (!IsRewardedAdReady()) return;
  rewardedAdController_->ShowRewardedAd(rewardedTag, std::move(onAdCompleted));
}

void AdMediationManager::ShowInterstitialAd(const std::string& tag, std::function<void()> onAdCompleted) {
  if (!IsInterstitialReady()) return;
  interstitialAdController_->ShowInterstitialAd(tag, std::move(onAdCompleted));
}

void AdMediationManager::ShowBannerAd() {
  if (isSdkInitialized && bannerAd && bannerAdController_) bannerAdController_->ShowBannerAd();
}

void AdMediationManager::HideBannerAd() {
  if (isSdkInitialized && bannerAd && bannerAdController_) bannerAdController_->HideBannerAd();
}

}  // namespace AdvertisementSystem
