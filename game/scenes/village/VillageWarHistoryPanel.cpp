/*
 * Builds the war history button and panel and wires them to a WarHistoryManager, whose handlers
 * the open, close and tab buttons call. CreateOn makes the tabs and two lists, stores their
 * objects in the manager's fields and gives it MakeRow as the way to produce rows; each row in
 * turn gets MakeSpentArea for its soldier entries. Paging stays outside the manager, in a
 * ListPager that moves the content of its own list. The manager's fields have to be filled before
 * ListPrepare is called, and the panel is hidden last.
 */
#include "game/scenes/village/VillageWarHistoryPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Enum.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle/deploy/UISoldierSpentAreaController.h"
#include "game/data/DataPaths.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/UIWarHistoryElementController.h"
#include "game/interface/WarHistoryManager.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/scenes/SceneWidgets.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kRow{0.18f, 0.18f, 0.22f, 1};
const engine::Color kStarUnwon{0.32f, 0.32f, 0.36f, 1};
const engine::Color kTabOn{0.9f, 0.75f, 0.3f, 1};
const engine::Color kTabOff{0.3f, 0.3f, 0.34f, 1};
const engine::Color kGold{0.95f, 0.78f, 0.2f, 1};
const engine::Color kElixir{0.85f, 0.45f, 0.9f, 1};

constexpr float kPanelWidth = 770;
constexpr float kPanelHeight = 560;
constexpr float kRowWidth = 720;
constexpr float kRowHeight = 64;
constexpr float kRowGap = 6;
// Room for five rows with their gaps: 5 * (64 + 6) = 350.
constexpr float kViewHeight = 5 * (kRowHeight + kRowGap);

engine::GameObject* Centred(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

// "Giant x2": the kind's name beside the spent controller's picture and count,
// as wide as the name needs.
WarZone::UISoldierSpentAreaController* MakeSpentArea(engine::Transform* parent, Global::Data::BarracksSoldier kind) {
  const std::string name = engine::EnumName(kind);
  // An estimate of nine units a letter plus 4, not a measurement: "Giant" gets 49, so its count
  // starts at x 71 and the whole area is 22 + 49 + 40 = 111 wide.
  const float nameWidth = 9.0f * static_cast<float>(name.size()) + 4;
  engine::GameObject* go = engine::ui::CreateUIObject("Spent" + name, parent);
  Rect(go)->setSizeDelta({22 + nameWidth + 40, 24});
  auto* area = go->AddComponent<WarZone::UISoldierSpentAreaController>();
  area->soldierArea = go;
  engine::GameObject* picture = TopLeft(go->transform(), "Picture", {18, 18}, {0, -3});
  area->soldierImage = Paint(picture, InGameUI::kPanelInk);
  Label(go->transform(), "Kind", name, 15, {nameWidth, 24}, {22, 0});
  area->spentText = Label(go->transform(), "Count", "x0", 15, {40, 24}, {22 + nameWidth, 0});
  return area;
}

// Lays out one row and stores its texts, stars and button in the element. Types may be null; the
// element's soldierTypeData is then left empty.
InGameUI::UIWarHistoryElementController* MakeRow(engine::Transform* parent,
                                                 const Global::Data::SoldierTypeDataProvider* types) {
  engine::GameObject* row = engine::ui::CreateUIObject("WarHistoryElement", parent);
  Rect(row)->setSizeDelta({kRowWidth, kRowHeight});
  Paint(row, kRow);
  engine::Transform* r = row->transform();
  auto* element = row->AddComponent<InGameUI::UIWarHistoryElementController>();
  element->nameText = Label(r, "Name", "", 19, {230, 28}, {10, -4});

  engine::GameObject* spent = TopLeft(r, "Spent", {490, 26}, {10, -34});
  auto* spentLayout = spent->AddComponent<engine::ui::HorizontalLayoutGroup>();
  spentLayout->spacing = 6;
  element->spentContainer = spent->transform();
  element->spentAreaPrefab = MakeSpentArea;

  for (int i = 0; i < 3; ++i) {
    // Stars sit at x 250, 276 and 302, so the last ends at 324, short of the percentage at 334.
    engine::GameObject* star = TopLeft(r, "Star" + std::to_string(i), {22, 22}, {250.0f + 26.0f * i, -7});
    element->stars.push_back(Paint(star, kStarUnwon));
  }
  element->percentText = Label(r, "Percent", "0%", 19, {60, 28}, {334, -4}, TextAnchor::MiddleRight);
  Label(r, "GoldCaption", "Gold", 15, {40, 28}, {400, -4}, TextAnchor::MiddleLeft, kGold);
  element->goldCountText = Label(r, "Gold", "0", 17, {56, 28}, {440, -4});
  Label(r, "ElixirCaption", "Elixir", 15, {46, 28}, {500, -4}, TextAnchor::MiddleLeft, kElixir);
  element->elixirCountText = Label(r, "Elixir", "0", 17, {56, 28}, {548, -4});
  element->timerText = Label(r, "Time", "", 16, {110, 26}, {504, -34}, TextAnchor::MiddleRight);

  element->revengeButton =
      InGameUI::MakeLabelledButton(r, "RevengeButton", "Revenge", {92, 34}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(element->revengeButton, {1, 1}, {-8, -15});
  element->BindRevengeButton();
  if (types)
    for (const Global::Data::SoldierTypeData* type : types->data) element->soldierTypeData.push_back(type);
  return element;
}

// A masked view with a column of rows and its two paging buttons.
struct ListView {
  engine::GameObject* list = nullptr;
  engine::Transform* container = nullptr;
};

// The list is 760 wide and its masked view 720, shifted 20 to the left, which leaves a strip of 40
// on the right for the two paging buttons.
ListView MakeList(engine::Transform* panel, const std::string& name) {
  ListView view;
  view.list = Centred(panel, name, {kRowWidth + 40, kViewHeight}, {0, -20});
  engine::GameObject* viewport = Centred(view.list->transform(), "View", {kRowWidth, kViewHeight}, {-20, 0});
  viewport->AddComponent<engine::ui::RectMask>();
  engine::GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
  // Anchors and pivot on the view's top edge make y 0 show the first row, and a larger y move the
  // rows up. ListPager::Page relies on this.
  Rect(content)->setAnchorMin({0, 1});
  Rect(content)->setAnchorMax({1, 1});
  Rect(content)->setPivot({0.5f, 1});
  Rect(content)->setSizeDelta({0, 0});
  Rect(content)->setAnchoredPosition({0, 0});
  auto* layout = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = kRowGap;
  view.container = content->transform();

  auto* pager = view.list->AddComponent<ListPager>();
  pager->content = Rect(content);
  pager->viewHeight = kViewHeight;
  // The same row height and gap as in the layout; if they differed, the pages and the lowest stop
  // would no longer match the rows.
  pager->rowStep = kRowHeight + kRowGap;
  engine::ui::Button* up = InGameUI::MakeLabelledButton(view.list->transform(), "UpButton", "^", {32, 60},
                                                        {kRowWidth / 2 + 2, 60}, InGameUI::kPanelButton);
  engine::ui::Button* down = InGameUI::MakeLabelledButton(view.list->transform(), "DownButton", "v", {32, 60},
                                                          {kRowWidth / 2 + 2, -60}, InGameUI::kPanelButton);
  pager->Bind(up, down);
  return view;
}

// The two strips share one place just below the tab, so only one of them should be visible at a
// time. Both are returned through active and inactive, which CreateOn binds to the manager's own
// fields.
engine::ui::Button* MakeTab(engine::Transform* panel, const std::string& name, const std::string& label, float x,
                            engine::GameObject*& active, engine::GameObject*& inactive) {
  engine::ui::Button* tab =
      InGameUI::MakeLabelledButton(panel, name + "Tab", label, {150, 36}, {x, kPanelHeight / 2 - 76}, kTabOff);
  active = Centred(panel, name + "Active", {150, 5}, {x, kPanelHeight / 2 - 98});
  Paint(active, kTabOn);
  inactive = Centred(panel, name + "Inactive", {150, 5}, {x, kPanelHeight / 2 - 98});
  Paint(inactive, kTabOff);
  return tab;
}

}  // namespace

// A null button is skipped. Up passes -1 because a smaller y brings back earlier rows.
void ListPager::Bind(engine::ui::Button* up, engine::ui::Button* down) {
  if (up) _up = up->onClick.Add([this] { Page(-1); });
  if (down) _down = down->onClick.Add([this] { Page(1); });
}

// Moves by the view less one row, so a row stays in sight from page to page. With 12 rows of 70 in
// a view of 350 the page is 280 and the lowest stop 840 - 350 = 490: down from 0 goes to 280, then
// to 490, as 560 is clamped. When the rows fit the view, the lowest stop is 0 and the content goes
// back to the top.
void ListPager::Page(int pages) {
  if (!content || rowStep <= 0) return;
  size_t rows = 0;
  // Inactive rows are left out, or the content could be paged past the last visible row.
  for (size_t i = 0; i < content->childCount(); ++i)
    if (content->GetChild(i)->gameObject()->activeSelf()) ++rows;
  const float height = static_cast<float>(rows) * rowStep;
  const float lowest = std::max(0.0f, height - viewHeight);
  // At least one row, for a view so low that keeping a row over would make the step zero or
  // negative.
  const float page = std::max(rowStep, viewHeight - rowStep);
  const float y = std::clamp(content->anchoredPosition().y + static_cast<float>(pages) * page, 0.0f, lowest);
  content->setAnchoredPosition({0, y});
}

// The root spans the canvas and stays active with the manager on it; only the panel inside it is
// switched off, so the open button is still there while the panel is closed.
VillageWarHistoryPanel VillageWarHistoryPanel::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("WarHistory", canvas->transform());
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  VillageWarHistoryPanel out;
  auto* manager = root->AddComponent<InGameUI::WarHistoryManager>();
  out.manager = manager;

  out.openButton = InGameUI::MakeLabelledButton(root->transform(), "WarHistoryButton", "War history", {130, 36}, {0, 0},
                                                InGameUI::kPanelButton);
  InGameUI::PinToCorner(out.openButton, {1, 1}, {-132, -56});

  engine::GameObject* panel = Centred(root->transform(), "WarHistoryPanel", {kPanelWidth, kPanelHeight}, {0, -24});
  Paint(panel, InGameUI::kPanelColor, true);
  manager->warHistoryPanel = panel;
  engine::Transform* p = panel->transform();
  Label(p, "Title", "War history", 24, {300, 34}, {20, -12});
  out.defencesTab = MakeTab(p, "Defences", "Defences", -90, manager->activeDefenceImage, manager->deActiveDefenceImage);
  out.attacksTab = MakeTab(p, "Attacks", "Attacks", 90, manager->activeAttackImage, manager->deActiveAttackImage);
  const ListView defences = MakeList(p, "DefenceList");
  const ListView attacks = MakeList(p, "AttackList");
  manager->defenceList = defences.list;
  manager->attackList = attacks.list;
  manager->containerDefenceList = defences.container;
  manager->containerAttackList = attacks.container;
  const auto* types = engine::Resources::Load<Global::Data::SoldierTypeDataProvider>(
      Global::Data::DataPaths::SoldierTypeDataProviderPath);
  // The types pointer is captured by value and used whenever a row is made, so the loaded asset
  // has to outlive the manager.
  manager->warHistoryElementPrefab = [types](engine::Transform* parent) { return MakeRow(parent, types); };
  // Only now does the manager have its lists, strips and row maker, so this call must not move up.
  manager->ListPrepare(true);

  out.closeButton = InGameUI::MakeLabelledButton(p, "CloseButton", "Close", {120, 36}, {0, -kPanelHeight / 2 + 32},
                                                 InGameUI::kPanelButton);

  InGameUI::WarHistoryManager* m = manager;
  // The handlers hold a raw manager pointer; keeping their subscriptions on the same root ties
  // them to the manager's lifetime.
  auto& clicks = root->AddComponent<ClickBindings>()->clicks;
  clicks.push_back(out.openButton->onClick.Add([m] { m->OpenPanel(); }));
  clicks.push_back(out.closeButton->onClick.Add([m] { m->ClosePanel(); }));
  clicks.push_back(out.defencesTab->onClick.Add([m] { m->DefenceHistoryClick(); }));
  clicks.push_back(out.attacksTab->onClick.Add([m] { m->AttackHistoryClick(); }));
  panel->SetActive(false);
  return out;
}

}  // namespace Scenes
