/*
 * Fills the first scene's settings from a JSON asset: two asset references resolved through the
 * reader, then plain flags and strings copied key by key into the fields of the same name.
 */
#include "game/scenes/settings/PreloadSceneSettings.h"

#include "engine/platform/Json.h"
#include "game/data/container/GameTestSettings.h"
#include "game/onboarding/TutorialDataProvider.h"

namespace Scenes {

void PreloadSceneSettings::Read(const engine::Json& json, engine::AssetReader& reader) {
  // The reader is asked only when the key exists; otherwise the pointer stays null, and
  // BuildPreloadScene passes that null on to the preload manager.
  if (auto it = json.find("testSettings"); it != json.end())
    testSettings = reader.Ref<Global::Data::GameTestSettings>(*it);
  if (auto it = json.find("tutorialDataProvider"); it != json.end())
    tutorialDataProvider = reader.Ref<Global::Tutorial::TutorialDataProvider>(*it);
  engine::json::Read(json, "keepPreloadManager", keepPreloadManager);
  engine::json::Read(json, "nextScene", nextScene);
  engine::json::Read(json, "keepAdMediationManager", keepAdMediationManager);
  engine::json::Read(json, "isTestBuild", isTestBuild);
  // Each ad kind has its own switch and one unit id per platform, read independently, so an id may
  // be present while its kind is off.
  engine::json::Read(json, "rewardedAd", rewardedAd);
  engine::json::Read(json, "rewardedAdUnitIdAndroid", rewardedAdUnitIdAndroid);
  engine::json::Read(json, "rewardedAdUnitIdIOS", rewardedAdUnitIdIOS);
  engine::json::Read(json, "interstitialAd", interstitialAd);
  engine::json::Read(json, "interstitialAdUnitIdAndroid", interstitialAdUnitIdAndroid);
  engine::json::Read(json, "interstitialAdUnitIdIOS", interstitialAdUnitIdIOS);
  engine::json::Read(json, "bannerAd", bannerAd);
  engine::json::Read(json, "bannerAdUnitIdAndroid", bannerAdUnitIdAndroid);
  engine::json::Read(json, "bannerAdUnitIdIOS", bannerAdUnitIdIOS);
}

}  // namespace Scenes
