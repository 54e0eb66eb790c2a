/*
 * Builds the Settings button and its panel, and opens and closes that panel. Opening goes through
 * the button-action hub, by the button's UIOpenPanelButton or by Open(), while closing calls
 * ClosePanel of the base class directly. In the panel, MakeVolumeRow makes a slider and an "Off"
 * label for music and for effects; AudioSettingsUI receives these, and a SliderFill per row copies
 * the slider's value to the drawn bar. The root stays active, so the button remains usable while
 * the panel is hidden.
 */
#include "game/scenes/village/VillageSettingsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/startup/audio/AudioManager.h"
#include "game/startup/audio/AudioSettingsUI.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

using InVillage::UIPanelEnum;

namespace {

const engine::Color kPanel = InGameUI::kPanelColor;
const engine::Color kInk = InGameUI::kPanelInk;
const engine::Color kButton = InGameUI::kPanelButton;
const engine::Color kTrack{0.3f, 0.3f, 0.34f, 1};
const engine::Color kFill{0.35f, 0.75f, 0.95f, 1};

// Unchecked, so it suits just objects made by CreateUIObject.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

engine::ui::Text* MakeText(engine::Transform* parent, const char* name, const std::string& text, int size,
                           engine::Vector2 rectSize, engine::Vector2 at, engine::ui::TextAnchor alignment) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(rectSize);
  Rect(go)->setAnchoredPosition(at);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = kInk;
  // Labels let the pointer through to whatever lies beneath them.
  label->raycastTarget = false;
  return label;
}

// The two parts of a row that AudioSettingsUI has to be given; the hierarchy owns them.
struct VolumeRow {
  engine::ui::Slider* slider = nullptr;
  engine::GameObject* offIcon = nullptr;
};

// "<label>  [=====     ]  Off" at height y of the panel.
VolumeRow MakeVolumeRow(engine::Transform* panel, const char* name, const char* label, float y) {
  // With x counted from the panel's centre, the label covers -175 to -45, the slider -35 to 125
  // and "Off" 130 to 170, inside the panel's half width of 190.
  MakeText(panel, (std::string(name) + "Label").c_str(), label, 18, {130, 30}, {-110, y},
           engine::ui::TextAnchor::MiddleLeft);

  engine::GameObject* go = engine::ui::CreateUIObject(std::string(name) + "Slider", panel);
  Rect(go)->setSizeDelta({160, 22});
  Rect(go)->setAnchoredPosition({45, y});
  go->AddComponent<engine::ui::Image>()->color = kTrack;
  VolumeRow row;
  row.slider = go->AddComponent<engine::ui::Slider>();

  engine::GameObject* fillObject = engine::ui::CreateUIObject("Fill", go->transform());
  Rect(fillObject)->setAnchorMin({0, 0});
  Rect(fillObject)->setAnchorMax({1, 1});
  // Leaves a rim of 2 units of the track visible around the fill.
  Rect(fillObject)->setSizeDelta({-4, -4});
  auto* fill = fillObject->AddComponent<engine::ui::Image>();
  fill->color = kFill;
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  // The fill covers most of the track; if it took the pointer, it would stand between the drag and
  // the object with the slider.
  fill->raycastTarget = false;
  auto* view = go->AddComponent<SliderFill>();
  view->slider = row.slider;
  view->fill = fill;

  row.offIcon = MakeText(panel, (std::string(name) + "Off").c_str(), "Off", 16, {40, 30}, {150, y},
                         engine::ui::TextAnchor::MiddleCenter)
                    ->gameObject();
  row.offIcon->SetActive(false);
  return row;
}

}  // namespace

void VillageSettingsPanel::Awake() {
  // Bound just if closeButton is assigned by the time Awake runs. The subscription is a member
  // because the handler captures this.
  if (closeButton) _closeClick = closeButton->onClick.Add([this] { ClosePanel(); });
}

void VillageSettingsPanel::Open() {
  // Sends the request and leaves the panel itself alone; without a hub the call does nothing.
  if (_actionManager) _actionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::Settings);
}

void VillageSettingsPanel::Close() { ClosePanel(); }

// Reads the panel's own flag, so it says nothing about whether a parent is inactive. False when no
// panel is assigned.
bool VillageSettingsPanel::IsOpen() const { return panel && panel->activeSelf(); }

VillageSettingsPanel* VillageSettingsPanel::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Settings", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  auto* manager = root->AddComponent<VillageSettingsPanel>();
  // The same value goes to the button below and to Open(); all three must agree for the hub's
  // request to reach this panel.
  manager->panelType = UIPanelEnum::Settings;

  manager->settingsButton =
      InGameUI::MakeLabelledButton(root->transform(), "SettingsButton", "Settings", {110, 36}, {0, 0}, kButton);
  InGameUI::UIOpenPanelButton::AddTo(manager->settingsButton, UIPanelEnum::Settings);
  InGameUI::PinToCorner(manager->settingsButton, {1, 1}, {-12, -12});

  engine::GameObject* panel = engine::ui::CreateUIObject("SettingsPanel", root->transform());
  Rect(panel)->setSizeDelta({380, 210});
  panel->AddComponent<engine::ui::Image>()->color = kPanel;
  manager->panel = panel;
  MakeText(panel->transform(), "Title", "Settings", 22, {360, 34}, {0, 78}, engine::ui::TextAnchor::MiddleCenter);
  // The panel reaches from -105 to 105, with the title at 78, the rows at 30 and -16 and Close at
  // -70. Another row needs a higher panel.
  const VolumeRow music = MakeVolumeRow(panel->transform(), "Music", "Music", 30);
  const VolumeRow sfx = MakeVolumeRow(panel->transform(), "Sfx", "Sound effects", -16);
  manager->closeButton =
      InGameUI::MakeLabelledButton(panel->transform(), "CloseButton", "Close", {120, 36}, {0, -70}, kButton);

  // On the panel and not on the root, so it is inactive together with the sliders it serves.
  auto* audio = panel->AddComponent<Core::AudioSettingsUI>();
  audio->musicSlider = music.slider;
  audio->sfxSlider = sfx.slider;
  audio->musicOffIcon = music.offIcon;
  audio->sfxOffIcon = sfx.offIcon;
  panel->SetActive(false);
  return manager;
}

void SliderFill::LateUpdate() {
  // Takes the normalized value, between 0 and 1, so the bar is right whatever range the slider
  // has. Read each frame, it also follows changes made from code.
  if (slider && fill) fill->setFillAmount(slider->normalizedValue());
}

}  // namespace Scenes
