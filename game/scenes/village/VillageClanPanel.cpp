/*
 * Builds the clan creation panel in code and connects its widgets to the ClanSystem components
 * behind them. CreateOn makes the opening button and the panel under one root, links fields,
 * pickers, carousel and preview, and hides the panel last. Clicks inside the panel are bound
 * through subscriptions kept by its ClickBindings and lead to the pickers, the ClanPanelManager
 * and the controller. ClanPanelStatus looks up the clan manager at start, passes it to the
 * ClanPanelManager and keeps the status line up to date.
 */
#include "game/scenes/village/VillageClanPanel.h"

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UIPanelActivateControllerBase.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/clans/panels/ClanPanelAssets.h"
#include "game/online/clans/panels/ClanPanelCarousel.h"
#include "game/online/clans/panels/ClanPanelCreatePreviewController.h"
#include "game/online/clans/panels/ClanPanelManager.h"
#include "game/online/clans/panels/ClanPanelSegmentControllers.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/village/VillageWarHistoryPanel.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

constexpr float kPanelWidth = 560;
constexpr float kPanelHeight = 500;
constexpr float kPickerX = 200;
constexpr float kSwatchWidth = 120;
constexpr float kSwatchHeight = 50;
constexpr int kNameLimit = 20;
constexpr int kDescriptionLimit = 60;
constexpr int kBadges = 4;

const engine::Color kField{0.2f, 0.2f, 0.24f, 1};
const engine::Color kBadgeBack{0.3f, 0.3f, 0.34f, 1};

// Puts the typed text and the hint on the same spot, both inset by 8 on each side: a field 272
// wide leaves 256 for text.
engine::ui::InputField* MakeField(engine::Transform* parent, const std::string& name, const std::string& hint,
                                  engine::Vector2 size, engine::Vector2 at, int limit) {
  engine::GameObject* box = TopLeft(parent, name, size, at);
  Paint(box, kField, true);
  auto* field = box->AddComponent<engine::ui::InputField>();
  field->characterLimit = limit;
  field->textComponent = Label(box->transform(), "Text", "", 18, {size.x - 16, size.y}, {8, 0});
  field->placeholder = Label(box->transform(), "Placeholder", hint, 18, {size.x - 16, size.y}, {8, 0},
                             TextAnchor::MiddleLeft, {0.7f, 0.7f, 0.74f, 1});
  return field;
}

struct PickerRow {
  engine::ui::Text* value = nullptr;
  engine::ui::Button* back = nullptr;
  engine::ui::Button* forward = nullptr;
};

// "<label>   [<]  value  [>]" with its top at `y`.
PickerRow MakePickerRow(engine::Transform* panel, const std::string& name, const std::string& label, float y) {
  // Here y is the row's top, negative downwards from the panel's top. Across, the label takes 20
  // to 190, the back button 200 to 240, the value 246 to 426 and the forward button 432 to 472, so
  // a wider label would run into the button.
  Label(panel, name + "Label", label, 18, {170, 34}, {20, y});
  PickerRow row;
  row.back = InGameUI::MakeLabelledButton(panel, name + "Back", "<", {40, 34}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(row.back, {0, 1}, {kPickerX, y});
  row.value = Label(panel, name + "Value", "", 18, {180, 34}, {kPickerX + 46, y}, TextAnchor::MiddleCenter);
  row.forward = InGameUI::MakeLabelledButton(panel, name + "Forward", ">", {40, 34}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(row.forward, {0, 1}, {kPickerX + 232, y});
  return row;
}

// Makes a picker on an object of its own and ties the row's buttons to it. The click handlers hold
// a plain pointer to the picker, so `clicks` must not outlive it; in CreateOn both belong to the
// same panel.
template <class Picker>
Picker* AddPicker(engine::GameObject* holder, const PickerRow& row, std::vector<engine::Subscription>& clicks) {
  engine::GameObject* go = engine::ui::CreateUIObject(row.value->gameObject()->name() + "Picker", holder->transform());
  auto* picker = go->AddComponent<Picker>();
  picker->PanelValueText = row.value;
  clicks.push_back(row.back->onClick.Add([picker] { picker->NextValue(true); }));
  clicks.push_back(row.forward->onClick.Add([picker] { picker->NextValue(false); }));
  return picker;
}

// Never returns an empty list: without the asset, or with no colours in it, two fixed ones are
// used. CreateOn relies on this when it takes colors.front().
std::vector<engine::Color> SwatchColors(const ClanSystem::ClanPanelData* data) {
  if (data && !data->swatchColors.empty()) return data->swatchColors;
  return {{0.85f, 0.2f, 0.2f, 1}, {0.25f, 0.55f, 0.9f, 1}};
}

}  // namespace

// A manager set beforehand is kept; otherwise the scene's container is asked, and the answer may
// be null. Whatever results goes to the panel, and the direct call to Update fills the status line
// without waiting for the next frame.
void ClanPanelStatus::Start() {
  engine::Scene* scene = gameObject()->scene();
  if (!clanManager && scene && scene->container())
    clanManager = scene->container()->TryResolve<ClanSystem::ClanManager>();
  if (panel) panel->_groupManager = clanManager;
  Update();
}

// Reads the clan again each frame, so a clan loaded or created later shows without any event. No
// manager, no card or an empty name all give kNoClan; a clan named Wolves gives "Clan: Wolves".
void ClanPanelStatus::Update() {
  if (!statusText) return;
  const ClanSystem::ClanIDCard* card = clanManager ? clanManager->ClanIDCard().get() : nullptr;
  statusText->text = card && !card->ClanName.empty() ? "Clan: " + card->ClanName : kNoClan;
}

// Returns plain pointers into the objects it made under the canvas; they're valid only as long as
// those objects.
VillageClanPanel VillageClanPanel::CreateOn(engine::GameObject* canvas) {
  auto* lists = engine::Resources::Load<ClanSystem::ClanPanelData>(ClanSystem::ClanPanelDataPath);
  // Not fatal: the panel is still built, with the two fallback colours and with trophy and town
  // hall lists that get no values here.
  if (!lists) engine::Debug::LogError(std::string("Village asset missing: ") + ClanSystem::ClanPanelDataPath);

  engine::GameObject* root = engine::ui::CreateUIObject("Clan", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  VillageClanPanel out;
  // Sits on the root, not on the panel, so the controller and the opening button stay active while
  // the panel is hidden.
  out.controller = root->AddComponent<InGameUI::UIPanelActivateController>();
  out.controller->panelType = InVillage::UIPanelEnum::Clan;

  out.openButton =
      InGameUI::MakeLabelledButton(root->transform(), "ClanButton", "Clan", {110, 36}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::UIOpenPanelButton::AddTo(out.openButton, InVillage::UIPanelEnum::Clan);
  InGameUI::PinToCorner(out.openButton, {1, 1}, {-12, -144});

  engine::GameObject* panel = engine::ui::CreateUIObject("ClanPanel", root->transform());
  Rect(panel)->setSizeDelta({kPanelWidth, kPanelHeight});
  Paint(panel, InGameUI::kPanelColor, true);
  out.controller->panel = panel;
  engine::Transform* p = panel->transform();
  // A reference to the component's own list, so the bindings added below live with the panel.
  auto& clicks = panel->AddComponent<ClickBindings>()->clicks;

  Label(p, "Title", "Create a clan", 24, {kPanelWidth - 40, 34}, {20, -12}, TextAnchor::MiddleCenter);
  Label(p, "NameLabel", "Name", 18, {170, 34}, {20, -56});
  out.nameField = MakeField(p, "NameField", "Clan name", {272, 34}, {kPickerX, -56}, kNameLimit);
  Label(p, "DescriptionLabel", "Description", 18, {170, 34}, {20, -98});
  out.descriptionField =
      MakeField(p, "DescriptionField", "What the clan is about", {340, 34}, {kPickerX, -98}, kDescriptionLimit);

  // The pickers are components of their own objects, so each starts by itself.
  engine::GameObject* pickers = engine::ui::CreateUIObject("Pickers", p);
  // Rows are 34 high and 40 apart, which leaves 6 between them. A new row means moving the
  // carousel, preview and status line below.
  const PickerRow type = MakePickerRow(p, "Type", "Type", -142);
  const PickerRow frequency = MakePickerRow(p, "WarFrequency", "War frequency", -182);
  const PickerRow trophies = MakePickerRow(p, "MinimumTrophies", "Minimum trophies", -222);
  const PickerRow townHall = MakePickerRow(p, "MinimumTownHall", "Town hall level", -262);
  const PickerRow badge = MakePickerRow(p, "Badge", "Badge", -302);
  out.typeBack = type.back;
  out.typeForward = type.forward;
  out.typePicker = AddPicker<ClanSystem::ClanPanelEnumSegmentController>(pickers, type, clicks);
  // The two enum pickers are of the same class, and this name is what sets their choices apart.
  out.typePicker->_enumName = "ClanType";
  out.frequencyPicker = AddPicker<ClanSystem::ClanPanelEnumSegmentController>(pickers, frequency, clicks);
  out.frequencyPicker->_enumName = "WarFrequency";
  out.trophiesPicker = AddPicker<ClanSystem::ClanPanelArraySegmentController>(pickers, trophies, clicks);
  out.townHallPicker = AddPicker<ClanSystem::ClanPanelArraySegmentController>(pickers, townHall, clicks);
  out.badgePicker = AddPicker<ClanSystem::ClanPanelArraySegmentController>(pickers, badge, clicks);
  if (lists) {
    out.trophiesPicker->_valueList = lists->minimumTrophies;
    out.townHallPicker->_valueList = lists->minimumTownHallLevels;
  }
  for (int i = 0; i < kBadges; ++i) out.badgePicker->_valueList.push_back(i);

  // The colour carousel: one swatch page per colour in a masked view as wide as a page.
  Label(p, "ColourLabel", "Badge colour", 18, {170, kSwatchHeight}, {20, -346});
  // The view is one page wide and the mask cuts off the rest, so a single swatch shows when a page
  // is centred.
  engine::GameObject* view = TopLeft(p, "ColourCarousel", {kSwatchWidth, kSwatchHeight}, {kPickerX, -346});
  Paint(view, kField, true);
  view->AddComponent<engine::ui::RectMask>();
  const std::vector<engine::Color> colors = SwatchColors(lists);
  engine::GameObject* content = engine::ui::CreateUIObject("Swatches", view->transform());
  // Anchored and pivoted at the view's left edge, so x = 0 shows the first page and page i shows
  // at x = -120 * i, the third at -240.
  Rect(content)->setAnchorMin({0, 0.5f});
  Rect(content)->setAnchorMax({0, 0.5f});
  Rect(content)->setPivot({0, 0.5f});
  Rect(content)->setSizeDelta({kSwatchWidth * static_cast<float>(colors.size()), kSwatchHeight});
  Rect(content)->setAnchoredPosition({0, 0});
  out.carousel = view->AddComponent<engine::ui::ScrollRect>();
  out.carousel->content = Rect(content);
  out.carousel->viewport = Rect(view);
  auto* drag = view->AddComponent<ClanSystem::ClanPanelDragHandler>();
  out.centre = view->AddComponent<ClanSystem::ClanPanelCenterOnScrollController>();
  out.centre->scrollRect = out.carousel;
  out.centre->_dragHandler = drag;

  engine::GameObject* badgeObject = TopLeft(p, "BadgePreview", {kSwatchHeight + 10, kSwatchHeight + 10}, {350, -341});
  Paint(badgeObject, kBadgeBack);
  out.preview = badgeObject->AddComponent<ClanSystem::ClanPanelCreatePreviewController>();
  // Starts in the first colour, the one the carousel shows at x = 0.
  out.previewPattern = Paint(TopLeft(badgeObject->transform(), "Pattern", {40, 40}, {10, -10}), colors.front());
  out.preview->PatternImages.push_back(out.previewPattern);
  for (size_t i = 0; i < colors.size(); ++i) {
    engine::GameObject* page = engine::ui::CreateUIObject("Swatch" + std::to_string(i), content->transform());
    Rect(page)->setAnchorMin({0, 0.5f});
    Rect(page)->setAnchorMax({0, 0.5f});
    Rect(page)->setPivot({0, 0.5f});
    Rect(page)->setSizeDelta({kSwatchWidth, kSwatchHeight});
    Rect(page)->setAnchoredPosition({kSwatchWidth * static_cast<float>(i), 0});
    // Inset, so neighbouring pages read as separate swatches.
    engine::GameObject* swatch = engine::ui::CreateUIObject("Colour", page->transform());
    Rect(swatch)->setSizeDelta({kSwatchWidth - 12, kSwatchHeight - 10});
    // Pushed in page order, so an index into _Contents is also the page's number.
    out.preview->_Contents.push_back(Paint(swatch, colors[i], true));
  }

  out.statusText =
      Label(p, "Status", ClanPanelStatus::kNoClan, 18, {kPanelWidth - 40, 30}, {20, -408}, TextAnchor::MiddleCenter);

  out.manager = panel->AddComponent<ClanSystem::ClanPanelManager>();
  out.manager->ClanNameInputField = out.nameField;
  out.manager->ClanDescriptionInputField = out.descriptionField;
  out.manager->ClanTypeSegment = out.typePicker;
  out.manager->WarFrequencySegment = out.frequencyPicker;
  out.manager->MinimumTrophiesSegment = out.trophiesPicker;
  out.manager->MinimumTownHallSegment = out.townHallPicker;
  out.manager->BadgeChangeSegment = out.badgePicker;
  out.status = panel->AddComponent<ClanPanelStatus>();
  out.status->panel = out.manager;
  out.status->statusText = out.statusText;

  out.createButton =
      InGameUI::MakeLabelledButton(p, "CreateButton", "Create", {140, 38}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(out.createButton, {0.5f, 0}, {-80, 14});
  // The click handler gets a copy of the pointer. Capturing `out` by reference would tie it to a
  // local that is gone once the function returns.
  ClanSystem::ClanPanelManager* manager = out.manager;
  clicks.push_back(out.createButton->onClick.Add([manager] { manager->CreateClanButton(); }));
  out.closeButton = InGameUI::MakeLabelledButton(p, "CloseButton", "Close", {140, 38}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(out.closeButton, {0.5f, 0}, {80, 14});
  InGameUI::UIPanelActivateController* controller = out.controller;
  clicks.push_back(out.closeButton->onClick.Add([controller] { controller->ClosePanel(); }));
  // Hidden once every part is attached; the Clan button opens it from here on.
  panel->SetActive(false);
  return out;
}

}  // namespace Scenes
