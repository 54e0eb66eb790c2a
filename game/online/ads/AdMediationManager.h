// The first scene's advertisement manager. When it starts it waits for the
// advertisement service to be ready and starts it; once ready it notes that,
// loads the enabled ads (with their Android unit ids) and loads the scene
// named by `nextScene` additively, making it the active scene (no scene when
// `nextScene` is empty).
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/core/utilities/MonoSingleton.h"

namespace engine::ads {
class AdService;
}

namespace AdvertisementSystem {

class AdMediationManager final : public Core::MonoSingleton<AdMediationManager> {
 public:
  // The advertisement service's ready callback.
  void OnSdkInitialized();
  void LoadAds();
  void LoadNextScene();

  // Authored.
  std::string currentScene;
  std::string nextScene;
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
};

}  // namespace AdvertisementSystem
