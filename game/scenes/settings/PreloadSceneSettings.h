// The authored values of the first scene: the preload manager's assets and
// whether its object is kept across loads, and the advertisement manager's
// next scene and ad units.
#pragma once

#include <string>

#include "engine/platform/Assets.h"

namespace Global::Data {
class GameTestSettings;
}
namespace Global::Tutorial {
class TutorialDataProvider;
}

namespace Scenes {

class PreloadSceneSettings final : public engine::ScriptableObject {
 public:
  static constexpr const char* kPath = "Scenes/PreloadScene";

  // "testSettings", "tutorialDataProvider": asset references; "keepPreloadManager"; "nextScene";
  // "keepAdMediationManager", "isTestBuild";
  // per ad kind "<kind>Ad" and "<kind>AdUnitIdAndroid" / "<kind>AdUnitIdIOS" (rewarded, interstitial, banner).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  Global::Data::GameTestSettings* testSettings = nullptr;
  Global::Tutorial::TutorialDataProvider* tutorialDataProvider = nullptr;
  bool keepPreloadManager = true;

  std::string nextScene;
  // The ad manager stays across scene loads, so the later scenes can show ads.
  bool keepAdMediationManager = true;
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
};

}  // namespace Scenes
