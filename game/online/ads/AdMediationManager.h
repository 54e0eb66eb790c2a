// The first scene's advertisement manager. When it starts it waits for the
// advertisement service to be ready and starts it. Once ready it notes that,
// creates one controller per enabled ad kind (with the Android unit ids),
// loads the scene named by `nextScene` additively, making it the active scene
// (no scene when `nextScene` is empty), and in a test build writes the
// mediation debugger's line. Readiness, show and hide answer only once the
// service is ready and the kind's controller exists. The controllers, with
// their retry waits, end with the manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/core/utilities/MonoSingleton.h"
#include "game/online/ads/BannerAdController.h"
#include "game/online/ads/InterstitialAdController.h"
#include "game/online/ads/RewardedAdController.h"

namespace engine::ads {
class AdService;
}

namespace AdvertisementSystem {

class AdMediationManager final : public Core::MonoSingleton<AdMediationManager> {
 public:
  // The advertisement service's ready callback; only the first one counts.
  void OnSdkInitialized();
  void LoadAds();
  void LoadNextScene();

  bool IsRewardedAdReady() const;
  bool IsInterstitialReady() const;
  // The tags are not used; the callbacks are handed to the controllers.
  void ShowRewardedAd(const std::string& rewardedTag, std::function<void()> onAdCompleted);
  void ShowInterstitialAd(const std::string& tag, std::function<void()> onAdCompleted);
  void ShowBannerAd();
  void HideBannerAd();

  const std::string& rewardedAdUnitId() const { return rewardedAdUnitIdAndroid; }
  const std::string& interstitialAdUnitId() const { return interstitialAdUnitIdAndroid; }
  const std::string& bannerAdUnitId() const { return bannerAdUnitIdAndroid; }

  // Null until created.
  RewardedAdController* rewardedAdController() const { return rewardedAdController_.get(); }
  InterstitialAdController* interstitialAdController() const { return interstitialAdController_.get(); }
  BannerAdController* bannerAdController() const { return bannerAdController_.get(); }

  // Authored.
  std::string currentScene;
  std::string nextScene;
  bool isTestBuild = false;
  bool rewardedAd = false;
  std::string rewardedAdUnitIdAndroid;
  std::string rewardedAdUnitIdIOS;
  bool interstitialAd = false;
  std::string interstitialAdUnitIdAndroid;
  std::string interstitialAdUnitIdIOS;
  bool bannerAd = false;
  std::string bannerAdUnitIdAndroid;
  std::string bannerAdUnitIdIOS;

  bool isSdkInitialized = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::ads::AdService* service_ = nullptr;
  engine::Subscription initializedHandler_;
  std::unique_ptr<RewardedAdController> rewardedAdController_;
  std::unique_ptr<InterstitialAdController> interstitialAdController_;
  std::unique_ptr<BannerAdController> bannerAdController_;
};

}  // namespace AdvertisementSystem
