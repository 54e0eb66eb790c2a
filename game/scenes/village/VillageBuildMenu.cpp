/*
 * Lays out the Shop's build menu and wires it to the interface components that run it.
 * AddBuildMenu loads the data assets first, then makes a card for each building template that
 * belongs in the grid, a row of category tabs and a separate builder-hut button. Cards of
 * different tabs take the same places in one grid, so they read correctly only while a single
 * tab's cards are active. The cards go into the UIBuildingsMenuController's list and the tab bar
 * holds that controller, which links a chosen tab to its cards.
 */
#include "game/scenes/village/VillageBuildMenu.h"

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UIBuildingsBarManager.h"
#include "game/interface/UIBuildingsMenuController.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UINewBuildPanelManager.h"
#include "game/interface/UINewHutBuildButton.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/VillageAssetTypes.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

using Global::Data::BuildingCategory;

namespace {

const engine::Color kCard{0.2f, 0.22f, 0.27f, 1};
const engine::Color kGold{0.95f, 0.8f, 0.2f, 1};
const engine::Color kElixir{0.8f, 0.3f, 0.85f, 1};
const engine::Color kGem{0.3f, 0.85f, 0.45f, 1};
const engine::Color kTabIdle{0.45f, 0.45f, 0.5f, 1};

// Five cards and four gaps make 5 * 200 + 4 * 14 = 1056, which fits a page about 1100 wide. Two
// rows below the tabs end at 62 + 205 + 14 + 205 = 486 of about 520, so a third row would run off
// the page.
constexpr float kCardWidth = 200;
constexpr float kCardHeight = 205;
constexpr float kCardGap = 14;
constexpr int kColumns = 5;

engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// Sets size and position only. Anchors and pivot stay as CreateUIObject leaves them, so callers
// that hang something from an edge or corner change them afterwards.
engine::GameObject* MakeObject(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

engine::ui::Image* MakeImage(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 at, engine::Color color) {
  auto* image = MakeObject(parent, name, size, at)->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* MakeText(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                           engine::Vector2 rectSize, engine::Vector2 at) {
  auto* label = MakeObject(parent, name, rectSize, at)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = InGameUI::kPanelInk;
  label->raycastTarget = false;
  return label;
}

engine::Color PictureColor(BuildingCategory category) {
  switch (category) {
    case BuildingCategory::Resources:
      return {0.85f, 0.65f, 0.25f, 1};
    case BuildingCategory::Defence:
      return {0.75f, 0.3f, 0.25f, 1};
    case BuildingCategory::Traps:
      return {0.45f, 0.45f, 0.5f, 1};
    case BuildingCategory::Army:
      return {0.3f, 0.5f, 0.85f, 1};
    default:
      return {0.6f, 0.55f, 0.45f, 1};
  }
}

// The place of the n-th button of a tab, rows from the top of the grid.
engine::Vector2 CardPosition(int n) {
  // Gives the card's position from the grid's origin, with the columns centred on it. For n = 7
  // the column is 2 and the row 1; left is -4 * 214 / 2 = -428, so x = -428 + 2 * 214 = 0 and y =
  // -219.
  const int column = n % kColumns, row = n / kColumns;
  const float left = -(kColumns - 1) * (kCardWidth + kCardGap) / 2;
  return {left + static_cast<float>(column) * (kCardWidth + kCardGap),
          -static_cast<float>(row) * (kCardHeight + kCardGap)};
}

// The assets shared by the menu's makers. AddBuildMenu refuses to go on without map, tables, types
// and prefabs, so currencySprites is the one that can still be null when a card is made.
struct Catalogue {
  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::BuildingStaticDataWriter* tables = nullptr;
  Global::Data::BuildingTypeDataProvider* types = nullptr;
  Global::Data::CurrencySpriteDataProvider* currencySprites = nullptr;
  InVillage::Buildings::InVillageBuildingPrefabData* prefabs = nullptr;
};

// Makes one card and splits its parts between two components: the manager gets the data and the
// texts, the panel gets the lists of objects to show and hide for each state.
InGameUI::UINewBuildButtonManager* MakeBuildButton(engine::Transform* grid, const Catalogue& data,
                                                   const Global::Data::BuildingTypeData& type, engine::Vector2 at) {
  const BuildingCategory category = type.category;
  engine::GameObject* card = MakeObject(grid, type.buildingName + "BuildButton", {kCardWidth, kCardHeight}, at);
  auto* background = card->AddComponent<engine::ui::Image>();
  background->color = kCard;
  auto* manager = card->AddComponent<InGameUI::UINewBuildButtonManager>();
  manager->button = card->AddComponent<engine::ui::Button>();
  // Keeps the address, so `type` must refer to the provider's own entry and not to a temporary
  // copy.
  manager->typeData = &type;
  manager->dynamicDataProvider = data.map;
  manager->staticDataWriter = data.tables;
  manager->currencySpriteDataProvider = data.currencySprites;
  auto* panel = card->AddComponent<InGameUI::UINewBuildPanelManager>();
  manager->panelManager = panel;
  panel->grayScaleMaterial = engine::ui::Material::GrayScale();
  panel->normalMaterial = engine::ui::Material::Default();

  engine::Transform* t = card->transform();
  manager->nameText = MakeText(t, "Name", type.buildingName, 17, {190, 24}, {0, 86});
  manager->buildingShadow = MakeImage(t, "Shadow", {76, 76}, {4, 28}, {0, 0, 0, 0.35f});
  manager->buildingImage = MakeImage(t, "Picture", {76, 76}, {0, 32}, PictureColor(category));

  engine::GameObject* cost = MakeObject(t, "Cost", {190, 24}, {0, -22});
  const Global::Data::BuildingCommonCostStaticData price =
      data.tables ? data.tables->staticData.GetCostData(type) : Global::Data::BuildingCommonCostStaticData{};
  manager->currencyImage = MakeImage(cost->transform(), "Currency", {16, 16}, {-40, 0},
                                     price.currencyType == Global::Data::CurrencyType::Gold ? kGold : kElixir);
  manager->currencyText = MakeText(cost->transform(), "Price", "", 17, {100, 24}, {12, 0});
  manager->buildTimeText = MakeText(t, "BuildTime", "", 15, {190, 22}, {0, -46});
  manager->buildAmountText = MakeText(t, "Amount", "", 16, {190, 22}, {0, -68});
  engine::GameObject* limited = MakeText(t, "Limited", "Limit reached", 15, {190, 20}, {0, -88})->gameObject();
  // Spans y -72 to -28, over the build time at -46 and the amount at -68, so the lists below must
  // keep this text and those two from showing together.
  manager->closedMessageText = MakeText(t, "Locked", "", 13, {190, 44}, {0, -50});

  engine::GameObject* info = MakeObject(t, "Info", {190, 60}, {0, 0});
  info->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  manager->infoMessageText = MakeText(info->transform(), "InfoText", "", 13, {186, 56}, {0, 0});
  panel->infoPanel = info;

  engine::GameObject* amount = manager->buildAmountText->gameObject();
  engine::GameObject* time = manager->buildTimeText->gameObject();
  engine::GameObject* locked = manager->closedMessageText->gameObject();
  // Each state's pair of lists names all five objects between its open and close halves, so a
  // switch from any state to any other leaves nothing behind. A new part of the card that depends
  // on the state belongs in all three pairs.
  panel->openPanelTypeObjectsForOpen = {cost, time, amount};
  panel->openPanelTypeObjectsForClose = {limited, locked};
  panel->limitedPanelTypeObjectsForOpen = {cost, time, amount, limited};
  panel->limitedPanelTypeObjectsForClose = {locked};
  panel->closedPanelTypeObjectsForOpen = {locked};
  panel->closedPanelTypeObjectsForClose = {cost, time, amount, limited};
  panel->images = {background, manager->buildingImage, manager->buildingShadow, manager->currencyImage};
  limited->SetActive(false);
  locked->SetActive(false);
  return manager;
}

// The category tells the tabs apart; the label only names and captions the button. Both strips are
// created active and overlap, so one of them has to be switched off later.
InGameUI::UIBuildingsBarButton* MakeTab(engine::Transform* bar, BuildingCategory category, const char* label,
                                        engine::Vector2 at) {
  engine::ui::Button* button =
      InGameUI::MakeLabelledButton(bar, std::string(label) + "Tab", label, {150, 38}, at, kCard);
  auto* tab = button->gameObject()->AddComponent<InGameUI::UIBuildingsBarButton>();
  tab->buttonType = category;
  tab->button = button;
  // Under the tab, clear of its label: gold when chosen, grey otherwise.
  engine::Transform* t = button->transform();
  tab->activeObject = MakeImage(t, "Selected", {150, 5}, {0, -23}, InGameUI::kPanelButton)->gameObject();
  tab->passiveObject = MakeImage(t, "Unselected", {150, 2}, {0, -22}, kTabIdle)->gameObject();
  return tab;
}

// Makes the builder-hut button apart from the cards: it hangs from the menu itself and never
// enters the controller's list, so it isn't part of any tab's grid.
void MakeHutButton(engine::Transform* page, const Catalogue& data) {
  engine::ui::Button* button =
      InGameUI::MakeLabelledButton(page, "HutBuildButton", "", {220, 46}, {0, 0}, InGameUI::kPanelButton);
  auto* rect = Rect(button->gameObject());
  rect->setAnchorMin({1, 1});
  rect->setAnchorMax({1, 1});
  rect->setPivot({1, 1});
  rect->setAnchoredPosition({-10, -8});
  auto* hut = button->gameObject()->AddComponent<InGameUI::UINewHutBuildButton>();
  hut->button = button;
  if (data.types) {
    // A data set without a hut kind must not stop the menu: the lookup throws, the error is logged
    // and the button is made with no kind assigned.
    try {
      hut->typeData = &data.types->GetTypeData(BuildingCategory::Uniques, 0);
    } catch (const engine::LookupError&) {
      engine::Debug::LogError("Build menu: no builder hut kind");
    }
  }
  engine::Transform* t = button->transform();
  // Looked up before the amount and price texts are added, so it can't pick one of those. The
  // caption then ends at the button's middle, leaving the right half, 0 to 110, for the amount (2
  // to 42) and the price (48 to 108).
  if (auto* label = button->GetComponentInChildren<engine::ui::Text>(true)) {
    label->text = "Builder Hut";
    Rect(label->gameObject())->setAnchorMax({0.5f, 1});
  }
  hut->buildAmountText = MakeText(t, "Amount", "", 16, {40, 40}, {22, 0});
  hut->buildAmountText->color = engine::Color::black();
  engine::GameObject* price = MakeObject(t, "Price", {60, 40}, {78, 0});
  MakeImage(price->transform(), "Gem", {14, 14}, {-24, 0}, kGem);
  hut->currencyText = MakeText(price->transform(), "Gems", "", 16, {40, 40}, {10, 0});
  hut->currencyText->color = engine::Color::black();
  hut->currencyParentObject = price;
}

}  // namespace

// Does nothing without a page. Each call adds another menu, so call it once per page.
void AddBuildMenu(engine::Transform* shopPage) {
  if (!shopPage) return;
  namespace paths = Global::Data::DataPaths;
  Catalogue data;
  data.map = engine::Resources::Load<Global::Data::BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  data.tables = engine::Resources::Load<Global::Data::BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath);
  data.types = engine::Resources::Load<Global::Data::BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath);
  data.currencySprites =
      engine::Resources::Load<Global::Data::CurrencySpriteDataProvider>(paths::CurrencySpriteDataProviderPath);
  data.prefabs = engine::Resources::Load<InVillage::Buildings::InVillageBuildingPrefabData>(
      InVillage::VillageDataPaths::BuildingPrefabDataPath);
  // Checked before any object is made, so a failed load leaves the page empty and not half built.
  // Missing currency sprites are let through.
  if (!data.map || !data.tables || !data.types || !data.prefabs) {
    engine::Debug::LogError("Build menu: its data did not load");
    return;
  }

  engine::GameObject* menu = engine::ui::CreateUIObject("BuildMenu", shopPage);
  Rect(menu)->setAnchorMin({0, 0});
  Rect(menu)->setAnchorMax({1, 1});
  Rect(menu)->setSizeDelta({0, 0});
  auto* controller = menu->AddComponent<InGameUI::UIBuildingsMenuController>();

  // The grid hangs from the page's top, under the tabs.
  engine::GameObject* grid = MakeObject(menu->transform(), "BuildButtons", {0, 0}, {0, 0});
  // The grid has no size of its own and only marks the centre of the first row, 62 + 102.5 = 164.5
  // below the page's top. The cards' top edge is then at 62, just under the tab strips that end at
  // 55.5.
  Rect(grid)->setAnchorMin({0.5f, 1});
  Rect(grid)->setAnchorMax({0.5f, 1});
  Rect(grid)->setPivot({0.5f, 1});
  Rect(grid)->setAnchoredPosition({0, -62 - kCardHeight / 2});
  // Next free place in each tab, indexed by the category's number. This needs the four tab
  // categories to be 0 to 3 with Army the last.
  int countByTab[4] = {0, 0, 0, 0};
  std::vector<const Global::Data::BuildingTypeData*> walls;
  for (const auto& entry : data.prefabs->buildings) {
    const Global::Data::BuildingTypeData* type = nullptr;
    try {
      type = &data.types->GetTypeData(entry.id);
    } catch (const engine::LookupError&) {
      continue;
    }
    const auto category = static_cast<int>(type->category);
    // Walls wait until the defences are counted, or their place would depend on the order of the
    // templates. After seven defences the first wall takes place 7, the middle of the second row.
    if (type->category == BuildingCategory::Wall) {
      walls.push_back(type);
    } else if (category <= static_cast<int>(BuildingCategory::Army)) {
      // Each tab counts from zero, so the first card of every tab lands in the same place. A
      // category above Army that isn't Wall gets no card.
      controller->uiNewBuildButtonManagers.push_back(
          MakeBuildButton(grid->transform(), data, *type, CardPosition(countByTab[category]++)));
    }
  }
  // Walls follow the defences under the Defence tab.
  for (const auto* wall : walls)
    controller->uiNewBuildButtonManagers.push_back(MakeBuildButton(
        grid->transform(), data, *wall, CardPosition(countByTab[static_cast<int>(BuildingCategory::Defence)]++)));

  engine::GameObject* bar = MakeObject(menu->transform(), "Tabs", {0, 0}, {0, 0});
  Rect(bar)->setAnchorMin({0, 1});
  Rect(bar)->setAnchorMax({0, 1});
  Rect(bar)->setAnchoredPosition({0, -30});
  auto* tabs = bar->AddComponent<InGameUI::UIBuildingsBarManager>();
  tabs->menuController = controller;
  struct TabSpec {
    BuildingCategory category;
    const char* label;
  };
  // Centre of the first tab: 150 wide, it spans 15 to 165, and steps of 160 leave 10 between tabs.
  // The fourth ends at 645.
  float x = 90;
  for (const TabSpec& spec :
       {TabSpec{BuildingCategory::Army, "Army"}, TabSpec{BuildingCategory::Resources, "Resources"},
        TabSpec{BuildingCategory::Defence, "Defence"}, TabSpec{BuildingCategory::Traps, "Traps"}}) {
    tabs->buttons.push_back(MakeTab(bar->transform(), spec.category, spec.label, {x, 0}));
    x += 160;
  }
  MakeHutButton(menu->transform(), data);
}

}  // namespace Scenes
