/*
 * Builds the start-up scene in code: a small canvas with two switches, then the objects that carry
 * the preload manager, the advertisement manager and the analytics starter. The switches come
 * first because the preload manager is handed pointers to them. Values come from two sources: the
 * install options give the clean start, and a settings asset loaded by path fills in most of the
 * rest. If that asset does not load, the same objects are still made and the fields it would have
 * filled keep their defaults.
 */
#include "game/scenes/preload/PreloadScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/online/ads/AdAudioHandler.h"
#include "game/online/ads/AdMediationManager.h"
#include "game/online/analytics/Initialize.h"
#include "game/scenes/GameInstallOptions.h"
#include "game/scenes/settings/PreloadSceneSettings.h"
#include "game/startup/PreloadManager.h"

namespace Scenes {

namespace {

// The cast is unchecked, so it may only be given objects whose transform is a RectTransform; here
// they all come from CreateUIObject.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// A switch with its label, placed by its centre at `y` from the canvas centre.
engine::ui::Toggle* MakeToggle(engine::Transform* parent, const std::string& name, const std::string& label, float y) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta({360, 40});
  Rect(go)->setAnchoredPosition({0, y});
  go->AddComponent<engine::ui::Image>()->color = engine::Color(0.2f, 0.24f, 0.32f, 1);
  auto* toggle = go->AddComponent<engine::ui::Toggle>();

  // Anchors at the two opposite corners with a zero size delta stretch the caption over the whole
  // switch, so it follows the switch's 360 by 40 size.
  engine::GameObject* text = engine::ui::CreateUIObject("Label", go->transform());
  Rect(text)->setAnchorMin({0, 0});
  Rect(text)->setAnchorMax({1, 1});
  Rect(text)->setSizeDelta({0, 0});
  auto* caption = text->AddComponent<engine::ui::Text>();
  caption->text = label;
  caption->fontSize = 20;
  caption->color = engine::Color::white();
  caption->alignment = engine::ui::TextAnchor::MiddleCenter;
  // The caption covers the whole switch, so it must ignore the pointer or it would take the hits
  // meant for the toggle's own image.
  caption->raycastTarget = false;
  return toggle;
}

}  // namespace

void BuildPreloadScene(engine::Scene& scene, const GameInstallOptions& options) {
  // May be null, which is why both blocks that read it are guarded.
  auto* settings = engine::Resources::Load<PreloadSceneSettings>(PreloadSceneSettings::kPath);

  engine::GameObject* canvasObject = engine::ui::CreateUIObject("PreloadCanvas");
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // A match of 1 scales by height alone: on a screen 1440 high, the 720 reference gives a factor
  // of 2 whatever the width.
  scaler->matchWidthOrHeight = 1;
  // Centres at 30 and -30 with a height of 40 leave a gap of 20 between the two switches.
  engine::ui::Toggle* mapDataDebugger =
      MakeToggle(canvasObject->transform(), "MapDataDebuggerToggle", "Map data debugger", 30);
  engine::ui::Toggle* tutorial = MakeToggle(canvasObject->transform(), "TutorialToggle", "Tutorial", -30);

  engine::GameObject* preloadObject = engine::GameObject::CreateIn(scene, "PreloadManager");
  auto* preload = preloadObject->AddComponent<Core::PreloadManager>();
  // The switches belong to the canvas, not to the manager, so these pointers are of use only while
  // the canvas lives.
  preload->mapDataDebuggerToggle = mapDataDebugger;
  preload->tutorialToggle = tutorial;
  // Set outside the settings block, so a clean start is honoured even without the asset.
  preload->StartWithCleanData = options.cleanStart;
  if (settings) {
    preload->testSettings = settings->testSettings;
    preload->tutorialDataProvider = settings->tutorialDataProvider;
    preload->dontDestroyOnLoad = settings->keepPreloadManager;
  }

  engine::GameObject* adsObject = engine::GameObject::CreateIn(scene, "AdMediationManager");
  auto* ads = adsObject->AddComponent<AdvertisementSystem::AdMediationManager>();
  // Shares the ad manager's object, so the two are kept or destroyed together.
  adsObject->AddComponent<AdvertisementSystem::AdAudioHandler>();
  if (settings) {
    // Taken from the scene being built rather than from the asset, yet filled only when the asset
    // is there.
    ads->currentScene = scene.name();
    ads->nextScene = settings->nextScene;
    ads->dontDestroyOnLoad = settings->keepAdMediationManager;
    ads->isTestBuild = settings->isTestBuild;
    ads->rewardedAd = settings->rewardedAd;
    ads->rewardedAdUnitIdAndroid = settings->rewardedAdUnitIdAndroid;
    ads->rewardedAdUnitIdIOS = settings->rewardedAdUnitIdIOS;
    ads->interstitialAd = settings->interstitialAd;
    ads->interstitialAdUnitIdAndroid = settings->interstitialAdUnitIdAndroid;
    ads->interstitialAdUnitIdIOS = settings->interstitialAdUnitIdIOS;
    ads->bannerAd = settings->bannerAd;
    ads->bannerAdUnitIdAndroid = settings->bannerAdUnitIdAndroid;
    ads->bannerAdUnitIdIOS = settings->bannerAdUnitIdIOS;
  }

  engine::GameObject::CreateIn(scene, "GameAnalytics")->AddComponent<AnalyticsManager::Initialize>();
}

}  // namespace Scenes
