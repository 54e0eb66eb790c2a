/*
 * Lays out the HUD column from the top down and hands the finished widgets to three components on
 * the HUD root. The helpers build one row, bar or popup each and return pointers to the parts that
 * change at run time. CreateOn stacks the rows with a running y, then gives the buttons and popups
 * to the currency manager, the numbers, bars and icons to the currency writer, and the builder
 * count and bar to the worker writer. The code here sets only starting values such as "0" and
 * "0/0".
 */
#include "game/scenes/village/VillageHud.h"

#include "game/scenes/SceneWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/notifications/UIImageFiller.h"
#include "game/interface/UICurrencyManager.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UIWorkerWriter.h"
#include "game/interface/services/UIWidgets.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kGold{0.95f, 0.78f, 0.2f, 1};
const engine::Color kElixir{0.8f, 0.3f, 0.85f, 1};
const engine::Color kGem{0.3f, 0.85f, 0.45f, 1};
const engine::Color kBuilder{0.55f, 0.7f, 0.95f, 1};
const engine::Color kTrack{0.3f, 0.3f, 0.34f, 1};

// The column's measures in canvas units. The gap separates the rows and also a row from its popup.
// Bars start 46 into an item, so a width of 174 ends at 220 and leaves 10 before the item's right
// edge at 230.
constexpr float kMargin = 12;
constexpr float kItemWidth = 230;
constexpr float kItemHeight = 48;
constexpr float kGap = 6;
constexpr float kBarWidth = 174;

// A square icon with its letter; scaled about its centre.
engine::Transform* Icon(engine::Transform* parent, const std::string& name, const std::string& letter,
                        engine::Color color, engine::Vector2 at) {
  engine::GameObject* icon = TopLeft(parent, name, {30, 30}, at);
  // Moving the pivot from the corner to the centre would shift the icon by half its size, so the
  // position is moved by 15 each way to make up for it. For {8, -9} the centre lands at {23, -24},
  // halfway down a row of 48.
  Rect(icon)->setPivot({0.5f, 0.5f});
  Rect(icon)->setAnchoredPosition({at.x + 15, at.y - 15});
  Paint(icon, color);
  Label(icon->transform(), "Letter", letter, 18, {30, 30}, {0, 0}, TextAnchor::MiddleCenter, InGameUI::kPanelColor);
  return icon->transform();
}

// A bar's dark track with a fill that grows from the left, driven by a filler.
Core::UIImageFiller* FillerBar(engine::Transform* parent, engine::Color color, engine::Vector2 at) {
  engine::GameObject* track = TopLeft(parent, "Bar", {kBarWidth, 10}, at);
  Paint(track, kTrack);
  engine::GameObject* fill = engine::ui::CreateUIObject("Fill", track->transform());
  // Both anchors lie on the track's left edge and span its full height. The height therefore
  // follows the track, while the width comes from the size delta alone, starting at 0. The pivot
  // on the left edge makes added width extend to the right.
  Rect(fill)->setAnchorMin({0, 0});
  Rect(fill)->setAnchorMax({0, 1});
  Rect(fill)->setPivot({0, 0.5f});
  Rect(fill)->setAnchoredPosition({0, 0});
  Rect(fill)->setSizeDelta({0, 0});
  auto* filler = track->AddComponent<Core::UIImageFiller>();
  filler->image = Paint(fill, color);
  filler->type = Core::UIImageFiller::Type::Horizontal;
  // The upper end must stay equal to the track's width, or a full bar would stop short of the
  // track's end or run past it.
  filler->range = {0, kBarWidth};
  // Comes last because the image, type and range it works with have to be in place first.
  filler->FillAmount(0);
  return filler;
}

// Unlike FillerBar, the fill's rectangle covers the whole track and keeps its size; the image's
// Filled mode decides how much of it is drawn. The worker writer takes such an image directly,
// without a filler.
engine::ui::Image* FilledBar(engine::Transform* parent, engine::Color color, engine::Vector2 at) {
  engine::GameObject* track = TopLeft(parent, "Bar", {kBarWidth, 10}, at);
  Paint(track, kTrack);
  engine::GameObject* fillObject = engine::ui::CreateUIObject("Fill", track->transform());
  Rect(fillObject)->setAnchorMin({0, 0});
  Rect(fillObject)->setAnchorMax({1, 1});
  Rect(fillObject)->setSizeDelta({0, 0});
  auto* fill = Paint(fillObject, color);
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  return fill;
}

// Carries a row's parts from its builder to the wiring in CreateOn. The pointers own nothing; the
// objects belong to the HUD's tree.
struct CurrencyItem {
  engine::ui::Button* button = nullptr;
  engine::Transform* icon = nullptr;
  engine::ui::Text* amount = nullptr;
  Core::UIImageFiller* fill = nullptr;
};

// Icon, amount and bar on a button; the button's own object is what a tap hits.
CurrencyItem MakeCurrencyItem(engine::Transform* parent, const std::string& name, const std::string& letter,
                              const std::string& caption, engine::Color color, float y) {
  engine::GameObject* go = TopLeft(parent, name, {kItemWidth, kItemHeight}, {kMargin, y});
  Paint(go, InGameUI::kPanelColor, true);
  CurrencyItem item;
  item.button = go->AddComponent<engine::ui::Button>();
  item.icon = Icon(go->transform(), "Icon", letter, color, {8, -9});
  // Amount and caption share a line without overlapping: 46 to 156, then 156 to 220. They end 28
  // below the row's top, and the bar follows from 31 to 41 in a height of 48.
  item.amount = Label(go->transform(), "Amount", "0", 20, {110, 24}, {46, -4});
  Label(go->transform(), "Caption", caption, 16, {64, 24}, {156, -4}, TextAnchor::MiddleRight);
  item.fill = FillerBar(go->transform(), color, {46, -31});
  return item;
}

struct InfoPopup {
  engine::GameObject* panel = nullptr;
  engine::ui::Text* perHour = nullptr;
  engine::ui::Text* capacity = nullptr;
};

// Beside its item: the title, then the production per hour and the capacity.
InfoPopup MakeInfoPopup(engine::Transform* parent, const std::string& name, const std::string& title, float y) {
  InfoPopup popup;
  // The left edge is 12 + 230 + 6 = 248, just right of the item, and the top is level with it. The
  // three text lines are 26 high and 28 apart, so the last ends at 86 of 92.
  popup.panel = TopLeft(parent, name, {270, 92}, {kMargin + kItemWidth + kGap, y});
  Paint(popup.panel, InGameUI::kPanelColor, true);
  engine::Transform* p = popup.panel->transform();
  Label(p, "Title", title, 20, {250, 26}, {10, -4});
  Label(p, "PerHourLabel", "Production per hour", 16, {180, 26}, {10, -32});
  popup.perHour = Label(p, "PerHour", "0", 16, {70, 26}, {190, -32}, TextAnchor::MiddleRight);
  Label(p, "CapacityLabel", "Storage capacity", 16, {180, 26}, {10, -60});
  popup.capacity = Label(p, "Capacity", "0", 16, {70, 26}, {190, -60}, TextAnchor::MiddleRight);
  popup.panel->SetActive(false);
  return popup;
}

}  // namespace

VillageHud VillageHud::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Hud", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  engine::Transform* r = root->transform();

  // y is the top of the next row and falls as the column grows: gold -12, elixir -66, gems -120,
  // builders -166, fill button -220. Each row must subtract its own height plus the gap before the
  // next is placed.
  float y = -kMargin;
  const CurrencyItem gold = MakeCurrencyItem(r, "GoldItem", "G", "Gold", kGold, y);
  const InfoPopup goldInfo = MakeInfoPopup(r, "GoldInfo", "Gold", y);
  y -= kItemHeight + kGap;
  const CurrencyItem elixir = MakeCurrencyItem(r, "ElixirItem", "E", "Elixir", kElixir, y);
  const InfoPopup elixirInfo = MakeInfoPopup(r, "ElixirInfo", "Elixir", y);
  y -= kItemHeight + kGap;

  // This row has no bar, button or popup, so it is 40 high instead of kItemHeight. The same 40 has
  // to be subtracted from y below.
  engine::GameObject* gems = TopLeft(r, "GemItem", {kItemWidth, 40}, {kMargin, y});
  Paint(gems, InGameUI::kPanelColor, true);
  engine::Transform* gemIcon = Icon(gems->transform(), "Icon", "+", kGem, {8, -5});
  engine::ui::Text* gemText = Label(gems->transform(), "Amount", "0", 20, {110, 30}, {46, -5});
  Label(gems->transform(), "Caption", "Gems", 16, {64, 30}, {156, -5}, TextAnchor::MiddleRight);
  y -= 40 + kGap;

  engine::GameObject* builders = TopLeft(r, "BuilderItem", {kItemWidth, kItemHeight}, {kMargin, y});
  Paint(builders, InGameUI::kPanelColor, true);
  Icon(builders->transform(), "Icon", "B", kBuilder, {8, -9});
  Label(builders->transform(), "Label", "Builders", 18, {110, 24}, {46, -4});
  engine::ui::Text* builderText =
      Label(builders->transform(), "Count", "0/0", 20, {64, 24}, {156, -4}, TextAnchor::MiddleRight);
  engine::ui::Image* builderFill = FilledBar(builders->transform(), kBuilder, {46, -31});
  y -= kItemHeight + kGap;

  engine::ui::Button* fillButton = InGameUI::MakeLabelledButton(r, "FillCurrenciesButton", "Fill storages",
                                                                {kItemWidth, 34}, {0, 0}, InGameUI::kPanelButton);
  // The button is made at {0, 0} and then anchored and pivoted at the top left, so that kMargin
  // and y mean the same for it as for the rows above.
  Rect(fillButton->gameObject())->setAnchorMin({0, 1});
  Rect(fillButton->gameObject())->setAnchorMax({0, 1});
  Rect(fillButton->gameObject())->setPivot({0, 1});
  Rect(fillButton->gameObject())->setAnchoredPosition({kMargin, y});
  fillButton->gameObject()->SetActive(false);

  VillageHud hud;
  hud.currencyManager = root->AddComponent<InGameUI::UICurrencyManager>();
  auto* manager = hud.currencyManager;
  manager->fillCurrenciesButton = fillButton;
  // The manager takes lists of item objects, not buttons; this HUD gives it one item for each
  // currency.
  manager->goldItems = {gold.button->gameObject()};
  manager->elixirItems = {elixir.button->gameObject()};
  manager->goldInfoPanel = goldInfo.panel;
  manager->elixirInfoPanel = elixirInfo.panel;
  manager->goldProductPerHourText = goldInfo.perHour;
  // The "total" texts are the capacity lines of the popups. The amounts in the rows go to the
  // writer below.
  manager->totalGoldText = goldInfo.capacity;
  manager->elixirProductPerHourText = elixirInfo.perHour;
  manager->totalElixirText = elixirInfo.capacity;

  hud.currencyWriter = root->AddComponent<InGameUI::UICurrencyWriter>();
  hud.currencyWriter->goldText = gold.amount;
  hud.currencyWriter->elixirText = elixir.amount;
  hud.currencyWriter->gemText = gemText;
  hud.currencyWriter->goldFillImage = gold.fill;
  hud.currencyWriter->elixirFillImage = elixir.fill;
  // The icons go over as transforms whose pivots Icon has centred, so scaling them does not shift
  // them in the row.
  hud.currencyWriter->goldIcon = gold.icon;
  hud.currencyWriter->elixirIcon = elixir.icon;
  hud.currencyWriter->gemIcon = gemIcon;

  hud.workerWriter = root->AddComponent<InGameUI::UIWorkerWriter>();
  hud.workerWriter->builderText = builderText;
  hud.workerWriter->builderFillImage = builderFill;
  return hud;
}

}  // namespace Scenes
