#include "game/online/ads/AdMediationManager.h"

#include <memory>

#include "engine/ads/AdService.h"
#include "engine/core/Console.h"
#include "engine/core/SceneManager.h"

namespace AdvertisementSystem {

void AdMediationManager::Start() {
  service_ = &engine::ads::AdService::Current();
  initializedHandler_ = service_->OnSdkInitialized().Add([this] { OnSdkInitialized(); });
  service_->Initialize();
}

void AdMediationManager::OnDestroy() {
  initializedHandler_.Reset();
  service_ = nullptr;
}

void AdMediationManager::OnSdkInitialized() {
  engine::Debug::Log("AdMediationManager: the advertisement service is initialised", this);
  isSdkInitialized = true;
  LoadAds();
  LoadNextScene();
}

void AdMediationManager::LoadAds() {
  auto& service = engine::ads::AdService::Current();
  if (rewardedAd) service.LoadRewardedAd(rewardedAdUnitIdAndroid);
  if (interstitialAd) service.LoadInterstitial(interstitialAdUnitIdAndroid);
  if (bannerAd) service.LoadBanner(bannerAdUnitIdAndroid);
}

void AdMediationManager::LoadNextScene() {
  if (nextScene.empty()) return;
  auto operation = engine::SceneManager::LoadSceneAsync(nextScene, engine::LoadSceneMode::Additive);
  std::weak_ptr<engine::AsyncOperation> weak = operation;
  operation->OnCompleted([weak] {
    if (auto done = weak.lock())
      if (done->scene()) engine::SceneManager::SetActiveScene(done->scene());
  });
}

}  // namespace AdvertisementSystem
