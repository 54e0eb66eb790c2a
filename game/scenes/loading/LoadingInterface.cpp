/*
 * Builds the loading scene's canvas from code and returns pointers to the parts other code drives:
 * the loading bar, the failure view, the versus panel and the cloud curtain. Small helpers create
 * the rects, images and texts, and one builder per part puts them together and wires the fields of
 * its component. Scene settings are optional; without them each component keeps its own default
 * values. The curtain's settings must be applied before its clouds are built, since their width is
 * taken from them.
 */
#include "game/scenes/loading/LoadingInterface.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/core/transition/CloudTransition.h"
#include "game/scenes/settings/LoadingSceneSettings.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/LoadingBarManager.h"
#include "game/startup/StartupFailureView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

// Above the interface of every later scene.
constexpr int kSortingOrder = 100;
const Color kBackdrop{0.08f, 0.11f, 0.18f, 1};
const Color kBarFrame{0.03f, 0.04f, 0.07f, 1};
const Color kBarFill{0.96f, 0.74f, 0.2f, 1};
const Color kFailure{1, 0.5f, 0.45f, 1};
const Color kCloud{0.94f, 0.96f, 0.99f, 1};
const Color kCloudShade{0.83f, 0.88f, 0.95f, 1};

RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Covers the parent's whole rect, less `inset` on every side.
engine::GameObject* Stretched(engine::Transform* parent, const std::string& name, float inset = 0) {
  // With the anchors on opposite corners the size delta is added to the parent's size, and the
  // inset counts twice because it is taken from both sides. An inset of 4 in the 640 by 40 bar
  // frame gives a delta of -8, so the fill is 632 by 32.
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({-2 * inset, -2 * inset});
  Rect(go)->setAnchoredPosition({0, 0});
  return go;
}

// Centred on the parent's centre plus `offset`.
engine::GameObject* Centred(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 offset) {
  // Sets no anchors or pivot, so the centring rests on the ones CreateUIObject gives a new rect.
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(offset);
  return go;
}

engine::ui::Image* AddImage(engine::GameObject* go, Color color) {
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  // Images let touches through unless the caller turns this back on, as the loading panel does.
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize, Color color) {
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

// Returns the bar and hands the failure view back through the reference parameter. Both components
// sit on the root and not on the panel, so hiding the panel does not deactivate them.
Core::LoadingBarManager* BuildLoadingScreen(engine::Transform* canvas, Core::StartupFailureView*& failureView) {
  engine::GameObject* root = Stretched(canvas, "LoadingBar");
  auto* bar = root->AddComponent<Core::LoadingBarManager>();
  failureView = root->AddComponent<Core::StartupFailureView>();

  engine::GameObject* panel = Stretched(root->transform(), "Panel");
  AddImage(panel, kBackdrop)->raycastTarget = true;  // nothing behind it takes a tap while loading
  bar->panel = panel;
  AddText(Centred(panel->transform(), "Title", {800, 120}, {0, 110}), "Stockade", 72, Color::white());

  engine::GameObject* frame = Centred(panel->transform(), "Bar", {640, 40}, {0, -60});
  AddImage(frame, kBarFrame);
  auto* fill = AddImage(Stretched(frame->transform(), "Fill", 4), kBarFill);
  // The filled type shows only the part of the image given by the fill amount, so progress moves
  // without resizing the rect. It starts at 0, in line with the "0%" text.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->setFillAmount(0);
  bar->loadingBarFill = fill;
  bar->barPercent = AddText(Stretched(frame->transform(), "Percent"), "0%", 22, Color::white());

  engine::GameObject* failure = Centred(panel->transform(), "FailureMessage", {1100, 140}, {0, -170});
  // The view keeps the text component while its object is hidden, so the message can be set before
  // it is shown.
  failureView->message = AddText(failure, "", 22, kFailure);
  failure->SetActive(false);
  return bar;
}

// One group of clouds resting just off the screen on its side: `side` -1 is
// the left edge, +1 the right. Its rect is `width` wide and the screen's height.
RectTransform* BuildCloudGroup(engine::Transform* parent, const std::string& name, int side, float width) {
  engine::GameObject* group = engine::ui::CreateUIObject(name, parent);
  RectTransform* rect = Rect(group);
  // Both anchors lie on one screen edge, so x is measured from that edge, while the height
  // stretches with the screen.
  const float edge = side < 0 ? 0.0f : 1.0f;
  rect->setAnchorMin({edge, 0});
  rect->setAnchorMax({edge, 1});
  // The pivot is on the side facing the screen. The left group has its right side on the left edge
  // and so covers -width to 0; moved by +width it covers 0 to width. The right group mirrors this.
  rect->setPivot({side < 0 ? 1.0f : 0.0f, 0.5f});
  rect->setSizeDelta({width, 0});
  rect->setAnchoredPosition({0, 0});
  AddImage(Stretched(group->transform(), "Cloud"), kCloud);
  // Puffs along the edge that meets the other group, inside the group's rect.
  const float inner = side < 0 ? 1.0f : 0.0f;
  struct Puff {
    float height, width, tall;
  };
  // Height is a share of the group's height, width a share of its width, and tall is in canvas
  // units. In a group 1000 wide the first puff is 450 wide and 210 tall, centred 16% of the way
  // up.
  const Puff puffs[] = {{0.16f, 0.45f, 210}, {0.47f, 0.3f, 160}, {0.8f, 0.5f, 240}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* puff = engine::ui::CreateUIObject("Puff" + std::to_string(i + 1), group->transform());
    RectTransform* p = Rect(puff);
    p->setAnchorMin({inner, puffs[i].height});
    p->setAnchorMax({inner, puffs[i].height});
    // The pivot is on the same side as the anchor, so a puff grows inward from the inner edge and
    // never sticks out onto the screen while the group is at rest.
    p->setPivot({inner, 0.5f});
    p->setSizeDelta({width * puffs[i].width, puffs[i].tall});
    p->setAnchoredPosition({0, 0});
    AddImage(puff, kCloudShade);
  }
  return rect;
}

Core::CloudTransition* BuildCurtain(engine::Transform* canvas, const LoadingSceneSettings* settings) {
  engine::GameObject* root = Stretched(canvas, "Clouds");
  auto* curtain = root->AddComponent<Core::CloudTransition>();
  if (settings) {
    curtain->bringPos = settings->cloudBringPos;
    curtain->duration = settings->cloudDuration;
    curtain->ease = settings->cloudEase;
  }
  // Read after the settings are applied: each group is exactly bringPos wide, so a slide of that
  // distance brings in the whole group.
  curtain->leftCloudsParent = BuildCloudGroup(root->transform(), "LeftClouds", -1, curtain->bringPos);
  curtain->rightCloudsParent = BuildCloudGroup(root->transform(), "RightClouds", 1, curtain->bringPos);
  return curtain;
}

WarZone::VSPanelManager* BuildVersusPanel(engine::GameObject* canvas, const LoadingSceneSettings* settings) {
  // Without settings the panel is created without rank data and keeps its own distances, timings
  // and eases.
  if (!settings) return WarZone::VSPanelManager::CreateOn(canvas);
  const LoadingSceneSettings::Versus& v = settings->versus;
  WarZone::VSPanelManager* panel = WarZone::VSPanelManager::CreateOn(canvas, v.rankStaticData, v.soldierRankData);
  // Assigned after CreateOn has returned, so the strips have to be placed again below to match the
  // new distance. With a bringPos of 1000 the user's strip starts at -1000 and the enemy's at
  // 1000.
  panel->bringPos = v.bringPos;
  panel->moveInDuration = v.moveInDuration;
  panel->moveOutDuration = v.moveOutDuration;
  panel->waitSearchingDuration = v.waitSearchingDuration;
  panel->waitFoundedDuration = v.waitFoundedDuration;
  panel->moveInEase = v.moveInEase;
  panel->moveOutEase = v.moveOutEase;
  // The strips start where a move out leaves them.
  panel->userPanelBackground->setAnchoredPosition({-panel->bringPos, 0});
  panel->enemyPanelBackground->setAnchoredPosition({panel->bringPos, 0});
  return panel;
}

}  // namespace

// The result holds plain pointers to components that belong to the created objects, so they are
// valid only as long as the canvas exists.
LoadingInterface BuildLoadingInterface(engine::Transform* parent, const LoadingSceneSettings* settings) {
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("LoadingCanvas", parent);
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // Matching height alone keeps the canvas 720 units tall on any screen and lets the width vary. A
  // 2400 by 1080 screen is scaled by 1.5 and is 1600 units wide, so the fixed sizes above always
  // fit vertically.
  scaler->matchWidthOrHeight = 1;

  LoadingInterface ui;
  // The call fills ui.failureView through its reference parameter as well as returning the bar.
  ui.loadingBar = BuildLoadingScreen(canvasObject->transform(), ui.failureView);
  ui.versusPanel = BuildVersusPanel(canvasObject, settings);
  ui.clouds = BuildCurtain(canvasObject->transform(), settings);
  return ui;
}

}  // namespace Scenes
