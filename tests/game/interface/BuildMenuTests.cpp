// The build menu: a build button's look and lock by the town hall's creation
// conditions, its click's checks in order, its refreshes; the tabs; and the
// builder-hut button, whose gems go back whenever its placement does not
// happen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UIBuildingsBarManager.h"
#include "game/interface/UIBuildingsMenuController.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UINewBuildPanelManager.h"
#include "game/interface/UINewHutBuildButton.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/map/MapHelper.h"
#include "tests/game/village/EconomyFixture.h"

using Cell = engine::Vector2Int;
using Global::Data::BuildingCategory;
using InGameUI::UIBuildButtonPanelType;
using InVillage::UIPanelEnum;

namespace {

// Building ids as the static tables know them. The expected texts further down (names, prices,
// allowed counts, hall levels) follow from those tables, so a table change can break these tests
// without a change to the menu.
constexpr int kCannon = 10;
constexpr int kArcherTower = 11;
constexpr int kXBow = 15;
// Must equal the cannon's first cost in the tables: one row below uses it as the shortfall, so 300
// - 300 leaves a balance of exactly 0.
constexpr int kCannonCost = 300;
constexpr int kHallKind = 50;
constexpr int kBarracksKind = 30;

// The notices are compared letter for letter, so the wording here has to match what the click
// writes, spelling included.
const std::string kUpgradeHall = "You have to upgrade your TownHall for the building this build";
const std::string kNoMore = "You can't build more than this build";
const std::string kNoBuilder = "You have not enough builder";
const std::string kNoMoney = "You have not enough money";

// A build button's parts, as the scene makes them.
struct Face {
  // All pointers are borrowed from the scene. They stay null until MakeFace fills them and dangle
  // once the button's object is destroyed.
  InGameUI::UINewBuildButtonManager* button = nullptr;
  InGameUI::UINewBuildPanelManager* panel = nullptr;
  engine::ui::Text* name = nullptr;
  engine::ui::Text* cost = nullptr;
  engine::ui::Text* time = nullptr;
  engine::ui::Text* amount = nullptr;
  engine::ui::Text* closed = nullptr;
  engine::ui::Image* picture = nullptr;
  // The cost text sits on this very object, so switching the row off hides the price too.
  engine::GameObject* costRow = nullptr;
};

// Builds a village as plain data and a menu on top of it, then records what the menu sends out:
// placement requests, panel closes and each gem save. A test calls Village first and makes its
// buttons afterwards, because a button reads the village as it becomes active.
class BuildMenuTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
    gems = engine::AssetDatabase::Current().Create<Global::Data::GemDataProvider>("gems");
    gems->CreateCleanData();
    // What the save would write, each time the provider reports a change.
    listeners.push_back(gems->OnDataUpdated().Add([this] { savedGems = gems->GetDataJson(); }));
    data->gemDataProvider = gems;
    data->buildingStaticDataProvider = &Tables();
    // A child of the village's container: the menu's own bindings live here, while the menu parts
    // can still resolve the village's hubs through the parent.
    interface = std::make_unique<engine::di::Container>(container.get());
    interface->Bind<InVillage::UIButtonActionManager>().AsSingle().NonLazy();
    // Creates the NonLazy action manager now, before any button is made.
    interface->ResolveRoots();
    hub = container->Resolve<InVillage::MapInputAction>();
    actions = interface->Resolve<InVillage::UIButtonActionManager>();
    // Requests are recorded in order with kind and cell. No placement follows in this fixture, so
    // a click's effect ends at the hub unless a test adds its own listener.
    listeners.push_back(
        hub->OnPointerDownEventForBuild.Add([this](int id, Cell cell) { requests.emplace_back(id, cell); }));
    listeners.push_back(actions->OnPanelCloseButtonClick.Add([this](UIPanelEnum p) { closes.push_back(p); }));
    LookAtTheGroundThroughTheUi();
  }
  void TearDown() override {
    // Scene objects go first, while both containers still live: a part may act as it is destroyed,
    // as the hut button does when it returns its gems. The child container must then go before its
    // parent, which the base class tears down.
    if (auto* scene = engine::SceneManager::GetActiveScene())
      for (engine::GameObject* root : scene->GetRootGameObjects()) engine::GameObject::DestroyImmediate(root);
    interface.reset();
    EconomyFixture::TearDown();
  }

  // A camera over cell (30, 30) and the pointer at the screen centre over a
  // UI graphic, as when a menu button is clicked.
  void LookAtTheGroundThroughTheUi() {
    auto* go = engine::GameObject::Create("Main Camera");
    // Looking straight down from (30, 20, 30), the ray through the screen centre meets the ground
    // at x 30, z 30. This is where the expected cell {30, 30} of the click tests comes from.
    go->transform()->setPosition({30, 20, 30});
    go->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    InVillage::Map::MapHelper::Initialize(camera, 0);
    engine::GameObject* canvas = engine::ui::CreateUIObject("screen");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* cover = engine::ui::CreateUIObject("cover", canvas->transform());
    auto* rect = static_cast<engine::ui::RectTransform*>(cover->transform());
    // Anchors from corner to corner with no extra size stretch the cover over the whole canvas, so
    // the centre of the screen is over a graphic at any resolution.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    cover->AddComponent<engine::ui::Image>();
    engine::InputFeed::MouseMove(
        {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2});
    // One frame lets the pointer position take effect before a test clicks.
    Frame();
  }

  // The hall and the held buildings are bare records in the map data, enough for counting. The
  // huts are really loaded, since the builder check of a click depends on them. Gold and elixir
  // get the same amount, so one number serves kinds of either currency.
  void Village(int hallLevel, int kind, int held, int huts, int gold) {
    auto& content = *map->BuildingMapData().content;
    // The hall goes in first, which lets a test reach it later as content.front(). Level 0 means a
    // village without a hall.
    if (hallLevel > 0) content.push_back(Record(kTownHall, hallLevel, 40, 40));
    for (int i = 0; i < held; ++i) content.push_back(Record(kind, 1, 2 * i, 2));
    for (int i = 0; i < huts; ++i) Load(Record(kHut, 1, 50 + 3 * i, 50), nullptr);
    SetCurrency(CurrencyType::Gold, gold, 10000);
    SetCurrency(CurrencyType::Elixir, gold, 10000);
  }

  // The object is built switched off, so that no part wakes up before its fields are set. Only
  // after the build callback and the container's work is it activated; with active false the
  // caller does that. The search includes inactive objects, so the part is found either way.
  template <class T>
  T* Instantiate(const std::function<void(engine::GameObject*)>& build, bool active = true) {
    engine::GameObject* go = interface->InstantiatePrefab(
        [&](engine::Transform* parent) {
          auto* g = engine::ui::CreateUIObject("menu", parent);
          g->SetActive(false);
          build(g);
          return g;
        },
        nullptr);
    if (active) go->SetActive(true);
    return go->GetComponentInChildren<T>(true);
  }
  static engine::ui::Text* TextOn(engine::GameObject* parent, const char* name) {
    return engine::ui::CreateUIObject(name, parent->transform())->AddComponent<engine::ui::Text>();
  }

  // Sets every reference the scene would set. It must run on an inactive object, since the button
  // needs its panel, texts and data as soon as it wakes.
  Face MakeFace(engine::GameObject* go, int kind) {
    Face f;
    f.button = go->AddComponent<InGameUI::UINewBuildButtonManager>();
    f.panel = go->AddComponent<InGameUI::UINewBuildPanelManager>();
    f.button->typeData = &Types().GetTypeData(kind);
    f.button->dynamicDataProvider = map;
    f.button->staticDataWriter = &Tables();
    f.button->panelManager = f.panel;
    f.button->nameText = f.name = TextOn(go, "name");
    f.costRow = engine::ui::CreateUIObject("cost", go->transform());
    f.button->currencyText = f.cost = f.costRow->AddComponent<engine::ui::Text>();
    f.button->buildTimeText = f.time = TextOn(go, "time");
    f.button->buildAmountText = f.amount = TextOn(go, "amount");
    f.button->closedMessageText = f.closed = TextOn(go, "closed");
    f.button->buildingImage = f.picture =
        engine::ui::CreateUIObject("picture", go->transform())->AddComponent<engine::ui::Image>();
    f.panel->grayScaleMaterial = engine::ui::Material::GrayScale();
    f.panel->normalMaterial = engine::ui::Material::Default();
    // The picture is the one image the panel recolours, so its material tells whether the button
    // is grey.
    f.panel->images = {f.picture};
    f.panel->openPanelTypeObjectsForOpen = {f.costRow, f.amount->gameObject()};
    f.panel->openPanelTypeObjectsForClose = {f.closed->gameObject()};
    // Open and Limited show and hide the same objects; they differ in the grey picture and in the
    // counts. Closed is the reverse: the message appears, cost and amount vanish.
    f.panel->limitedPanelTypeObjectsForOpen = {f.costRow, f.amount->gameObject()};
    f.panel->limitedPanelTypeObjectsForClose = {f.closed->gameObject()};
    f.panel->closedPanelTypeObjectsForOpen = {f.closed->gameObject()};
    f.panel->closedPanelTypeObjectsForClose = {f.costRow, f.amount->gameObject()};
    return f;
  }
  Face Button(int kind) {
    Face f;
    // The face is filled inside the callback and the button is activated before the call returns,
    // so the caller gets a button that already shows its state.
    Instantiate<InGameUI::UINewBuildButtonManager>([&](engine::GameObject* g) { f = MakeFace(g, kind); });
    return f;
  }

  Global::Data::GemDataProvider* gems = nullptr;
  std::string savedGems;
  std::unique_ptr<engine::di::Container> interface;
  InVillage::MapInputAction* hub = nullptr;
  InVillage::UIButtonActionManager* actions = nullptr;
  std::vector<std::pair<int, Cell>> requests;
  std::vector<UIPanelEnum> closes;
};

// One village and what a button must show and answer in it. The look and the click are separate
// expectations: an Open button can still refuse for want of a builder or money.
struct Look {
  const char* name;
  int kind;
  int hallLevel;  // 0: no town hall
  int held;
  int huts;
  int goldShort;  // below the kind's first cost
  UIBuildButtonPanelType type;
  std::string text;     // the closed message when Closed, else held/allowed
  std::string message;  // of a click; empty: the click goes through
};
// Found by googletest when it prints a parameter, so a failure shows the row's name instead of raw
// bytes.
void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }

class BuildButtonLookTest : public BuildMenuTest, public ::testing::WithParamInterface<Look> {};

TEST_P(BuildButtonLookTest, ShowsItsStateGreyWhenLockedAndAClickRefusesInOrderOrAsksForTheCentreCell) {
  const Look& l = GetParam();
  // Taken from the tables, so a row states just the shortfall: for the cannon, 300 - 1 gives 299,
  // one too few.
  const int cost = Tables().staticData.GetCostData(Types().GetTypeData(l.kind)).cost;
  Village(l.hallLevel, l.kind, l.held, l.huts, cost - l.goldShort);
  Face f = Button(l.kind);
  EXPECT_EQ(f.panel->PanelType(), l.type);
  const bool closed = l.type == UIBuildButtonPanelType::Closed;
  EXPECT_EQ(closed ? f.closed->text : f.amount->text, l.text);
  EXPECT_EQ(f.closed->gameObject()->activeSelf(), closed);
  EXPECT_EQ(f.costRow->activeSelf(), !closed);
  // Both locked looks are grey. Lack of money or of a builder does not grey the button.
  EXPECT_EQ(f.picture->IsGrayScale(), l.type != UIBuildButtonPanelType::Open);

  // Cleared so that an empty notice after the click proves that the click wrote none.
  notice->text = "";
  f.button->ButtonOnClick();
  EXPECT_EQ(notice->text, l.message);
  if (l.message.empty()) {
    EXPECT_EQ(requests, (std::vector<std::pair<int, Cell>>{{l.kind, {30, 30}}}));
    EXPECT_EQ(closes, std::vector<UIPanelEnum>{UIPanelEnum::Shop});
  } else {
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(closes.empty());
  }
  // The click pays nothing: the placement's accept does.
  EXPECT_EQ(Balance(CurrencyType::Gold), cost - l.goldShort);
}

// The rows fix the order of the checks: lock, then builder, then money. With neither builder nor
// money the builder message wins. A locked kind asks for a hall upgrade while a later hall allows
// more: one cannon at hall 1, two at hall 2. At hall 8, with five of five, it says that no more
// can be built.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildButtonLookTest,
    ::testing::Values(
        Look{"no town hall", kCannon, 0, 0, 1, 0, UIBuildButtonPanelType::Closed, "Town hall level 1 required.",
             kUpgradeHall},
        Look{"an x-bow at hall 1", kXBow, 1, 0, 1, 0, UIBuildButtonPanelType::Closed, "Town hall level 7 required.",
             kUpgradeHall},
        Look{"a kind without creation conditions", kHallKind, 3, 0, 1, 0, UIBuildButtonPanelType::Closed,
             "Town hall level 0 required.", kNoMore},
        Look{"the one cannon of hall 1", kCannon, 1, 1, 1, 0, UIBuildButtonPanelType::Limited, "1/1", kUpgradeHall},
        Look{"the last hall's five cannons", kCannon, 8, 5, 1, 0, UIBuildButtonPanelType::Limited, "5/5", kNoMore},
        Look{"more than allowed (an older save)", kCannon, 1, 2, 1, 0, UIBuildButtonPanelType::Limited, "2/1",
             kUpgradeHall},
        Look{"exactly the cost", kCannon, 2, 1, 1, 0, UIBuildButtonPanelType::Open, "1/2", ""},
        Look{"one short of the cost", kCannon, 2, 1, 1, 1, UIBuildButtonPanelType::Open, "1/2", kNoMoney},
        Look{"no builder and no money", kCannon, 2, 0, 0, kCannonCost, UIBuildButtonPanelType::Open, "0/2", kNoBuilder},
        Look{"a barracks for elixir", kBarracksKind, 1, 0, 1, 0, UIBuildButtonPanelType::Open, "0/1", ""}));

TEST_F(BuildMenuTest, TheButtonShowsTheKindsNameFirstCostAndBuildTime) {
  // No gold at all: the texts must not depend on what the player can afford.
  Village(1, kCannon, 0, 1, 0);
  Face f = Button(kCannon);
  Frame();  // Start fills the fixed texts
  EXPECT_EQ(f.name->text, "Cannon");
  EXPECT_EQ(f.cost->text, "300");
  EXPECT_EQ(f.time->text, "30s");
  EXPECT_EQ(f.amount->text, "0/1");
}

TEST_F(BuildMenuTest, NoCellUnderTheScreenCentreLogsAndKeepsTheShopOpen) {
  // Hall, builder and gold are all sufficient, so the missing cell is the one thing that can stop
  // this click.
  Village(1, kCannon, 0, 1, 5000);
  Face f = Button(kCannon);
  engine::InputFeed::MouseMove({-50, -50});  // off every UI graphic
  Frame();
  notice->text = "";
  f.button->ButtonOnClick();
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(notice->text, "");
}

// Only the placement of its own kind, a cancel of its own kind and the
// town-hall upgrade's end refresh a button.
TEST_F(BuildMenuTest, RefreshesOnItsOwnKindsPlacementAndCancelAndOnTheHallsUpgrade) {
  Village(1, kCannon, 0, 1, 5000);
  Face cannon = Button(kCannon);
  Face archer = Button(kArcherTower);
  ASSERT_EQ(cannon.amount->text, "0/1");
  ASSERT_EQ(archer.closed->text, "Town hall level 2 required.");
  auto& content = *map->BuildingMapData().content;
  const BuildingContentPtr placed = Record(kCannon, 1, 20, 20);
  // Changing the records alone refreshes nothing. The data is changed first and the event raised
  // after it, so an old text shows that the button ignored the event.
  content.push_back(placed);

  // A storage's placement is not the cannon's news: the text stays 0/1 although one cannon is
  // already recorded.
  hub->OnCompleteBuilding.Invoke(Record(kGoldStorage));
  EXPECT_EQ(cannon.amount->text, "0/1");
  hub->OnCompleteBuilding.Invoke(placed);
  EXPECT_EQ(cannon.amount->text, "1/1");
  EXPECT_EQ(cannon.panel->PanelType(), UIBuildButtonPanelType::Limited);

  content.pop_back();
  // Category and index together name the kind: Defence 0 is the cannon, so the cancel of Defence 1
  // leaves its outdated 1/1 standing.
  upgradeHub->OnBuildingUpgradeCancelAction.Invoke(BuildingCategory::Defence, 1);
  EXPECT_EQ(cannon.amount->text, "1/1");
  upgradeHub->OnBuildingUpgradeCancelAction.Invoke(BuildingCategory::Defence, 0);
  EXPECT_EQ(cannon.amount->text, "0/1");

  // The first record is the hall, as Village put it there. At level 2 the cannon's limit rises
  // from 1 to 2 and the archer tower, closed until now, opens with 0/1.
  content.front()->commonContent.level = 2;
  upgradeHub->OnTownHallUpgradeEnd.Invoke();
  EXPECT_EQ(cannon.amount->text, "0/2");
  EXPECT_EQ(archer.amount->text, "0/1");
  EXPECT_EQ(archer.panel->PanelType(), UIBuildButtonPanelType::Open);
  EXPECT_FALSE(archer.picture->IsGrayScale());
}

// The wall chain's request: the click's checks for its own cell, then the
// Shop's close like a click.
TEST_F(BuildMenuTest, AManualRequestTakesTheGivenCellWithoutTheCentreLookup) {
  Village(1, 40, 3, 1, 5000);
  Face wall = Button(40);
  // With the pointer off the screen a centre lookup would find no cell, so the request below can
  // only come from the cell passed in.
  engine::InputFeed::MouseMove({-50, -50});
  Frame();
  wall.button->BuildManuelBuilding({12, 7});
  EXPECT_EQ(requests, (std::vector<std::pair<int, Cell>>{{40, {12, 7}}}));
  EXPECT_EQ(closes, std::vector<UIPanelEnum>{UIPanelEnum::Shop});
}

TEST_F(BuildMenuTest, TabsShowTheirOwnKindsDefenceWithTheWallsAndOpenOnArmy) {
  Village(8, kCannon, 0, 1, 0);
  std::vector<InGameUI::UINewBuildButtonManager*> buttons;
  std::vector<InGameUI::UIBuildingsBarButton*> tabs;
  auto* bar = Instantiate<InGameUI::UIBuildingsBarManager>([&](engine::GameObject* g) {
    auto* menu = g->AddComponent<InGameUI::UIBuildingsMenuController>();
    for (int id : {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 40}) {
      // These buttons get their type data and nothing else, which is all that sorting them into
      // tabs needs here.
      auto* b = engine::ui::CreateUIObject("b" + std::to_string(id), g->transform())
                    ->AddComponent<InGameUI::UINewBuildButtonManager>();
      b->typeData = &Types().GetTypeData(id);
      buttons.push_back(b);
    }
    menu->uiNewBuildButtonManagers = buttons;
    engine::GameObject* barObject = engine::ui::CreateUIObject("bar", g->transform());
    auto* manager = barObject->AddComponent<InGameUI::UIBuildingsBarManager>();
    manager->menuController = menu;
    // This order gives the tab indices used below: 0 Army, 1 Resources, 2 Defence, 3 Traps.
    for (BuildingCategory c :
         {BuildingCategory::Army, BuildingCategory::Resources, BuildingCategory::Defence, BuildingCategory::Traps}) {
      engine::GameObject* t = engine::ui::CreateUIObject("tab", barObject->transform());
      auto* tab = t->AddComponent<InGameUI::UIBuildingsBarButton>();
      tab->buttonType = c;
      tab->button = t->AddComponent<engine::ui::Button>();
      tab->activeObject = engine::ui::CreateUIObject("on", t->transform());
      tab->passiveObject = engine::ui::CreateUIObject("off", t->transform());
      tabs.push_back(tab);
    }
    manager->buttons = tabs;
  });
  // Ids come in the order the buttons were made, so the wall, 40, stands last in the Defence list.
  // Reading activeSelf tells a button's own state, whatever its parents are.
  auto shown = [&] {
    std::vector<int> ids;
    for (auto* b : buttons)
      if (b->gameObject()->activeSelf()) ids.push_back(b->TypeData()->id);
    return ids;
  };
  // Also checks that each tab has exactly one of its two marks on, never both or neither.
  auto selected = [&] {
    std::vector<bool> on;
    for (auto* t : tabs) {
      EXPECT_NE(t->activeObject->activeSelf(), t->passiveObject->activeSelf());
      on.push_back(t->activeObject->activeSelf());
    }
    return on;
  };
  EXPECT_EQ(shown(), (std::vector<int>{30, 31, 32}));
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false, false}));

  struct Case {
    size_t tab;
    std::vector<int> ids;
  };
  // Army is the tab at the start, so it is clicked last: every click then has to change the
  // selection.
  for (const Case& c : {Case{2, {10, 11, 12, 13, 14, 15, 16, 17, 18, 40}}, Case{1, {0, 1, 2, 3}},
                        Case{3, {20, 21, 22, 23, 24, 25, 26}}, Case{0, {30, 31, 32}}}) {
    tabs[c.tab]->button->onClick.Invoke();
    EXPECT_EQ(shown(), c.ids) << c.tab;
    std::vector<bool> expected(4, false);
    expected[c.tab] = true;
    EXPECT_EQ(selected(), expected) << c.tab;
  }

  // The selection is not kept: shown again, the bar is back on Army.
  tabs[2]->button->onClick.Invoke();
  // Only the bar is switched off and on. The build buttons are its siblings, so their change back
  // to Army comes from the bar's own start, not from the hierarchy.
  bar->gameObject()->SetActive(false);
  bar->gameObject()->SetActive(true);
  EXPECT_EQ(shown(), (std::vector<int>{30, 31, 32}));
}

// ---- The builder-hut button.

class HutButtonTest : public BuildMenuTest {
 protected:
  struct HutFace {
    InGameUI::UINewHutBuildButton* hut = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Text* amount = nullptr;
    engine::GameObject* priceRow = nullptr;
    engine::ui::Button* button = nullptr;
  };
  HutFace Hut() {
    HutFace f;
    Instantiate<InGameUI::UINewHutBuildButton>([&](engine::GameObject* g) {
      f.hut = g->AddComponent<InGameUI::UINewHutBuildButton>();
      f.hut->typeData = &Types().GetTypeData(kHut);
      f.hut->button = f.button = g->AddComponent<engine::ui::Button>();
      f.priceRow = engine::ui::CreateUIObject("price", g->transform());
      f.hut->currencyParentObject = f.priceRow;
      f.hut->currencyText = f.price = f.priceRow->AddComponent<engine::ui::Text>();
      f.hut->buildAmountText = f.amount = TextOn(g, "amount");
      // Subscribed before the button is activated: at five huts the signal is raised while the
      // button wakes, and a later subscription would miss it.
      listeners.push_back(f.hut->statusOffAction.Add([this] { ++statusOffs; }));
    });
    return f;
  }
  // The village's placement as the hub sees it: a spot found (the spawner
  // drops a placement under way first) or not.
  void Spawner(bool spotFound) {
    // Runs inside the click, as the hub calls its listeners directly. With no spot it returns
    // without a spawn event, which is how the button can tell that nothing was placed.
    listeners.push_back(hub->OnPointerDownEventForBuild.Add([this, spotFound](int id, Cell cell) {
      if (placing) {
        placing.reset();
        hub->OnCancelBuildingBuild.Invoke();
      }
      if (!spotFound) return;
      // The test owns this data and the hub gets a bare pointer, valid until the next request
      // replaces it.
      placing = std::make_unique<InVillage::Buildings::BuildingSharedData>();
      placing->TypeData = &Types().GetTypeData(id);
      hub->OnSpawnNewBuilding.Invoke(placing.get(), cell);
    }));
  }
  // Reads the last state written, not the provider's live value. It needs an earlier gem change:
  // the listener was added after the clean data was made, so the saved text starts empty.
  int SavedGems() const { return engine::Json::parse(savedGems).at("gem").get<int>(); }

  std::unique_ptr<InVillage::Buildings::BuildingSharedData> placing;
  int statusOffs = 0;
};

TEST_F(HutButtonTest, ShowsTheHutCountAndTheNextPriceAndIsDisabledAtFive) {
  struct Case {
    int huts;
    std::string price;  // empty: hidden
    std::string amount;
  };
  // Row (huts - 1) of the hut table; with no hut, row 0.
  for (const Case& c : {Case{0, "250", "0/5"}, Case{1, "250", "1/5"}, Case{2, "500", "2/5"}, Case{4, "2000", "4/5"},
                        Case{5, "", "5/5"}}) {
    // One village serves all cases, so the huts of the previous round are removed first.
    map->BuildingMapData().content->clear();
    // Records are enough here, as the count and the price come from the map data; no builder is
    // needed without a click.
    for (int i = 0; i < c.huts; ++i) map->BuildingMapData().content->push_back(Record(kHut, 1, 3 * i, 50));
    statusOffs = 0;
    HutFace f = Hut();
    EXPECT_EQ(f.amount->text, c.amount) << c.huts;
    EXPECT_EQ(f.priceRow->activeSelf(), !c.price.empty()) << c.huts;
    EXPECT_EQ(f.button->interactable, !c.price.empty()) << c.huts;
    EXPECT_EQ(statusOffs, c.price.empty() ? 1 : 0) << c.huts;
    if (!c.price.empty()) {
      EXPECT_EQ(f.price->text, c.price) << c.huts;
      EXPECT_EQ(f.hut->CurrentPrice(), std::stoi(c.price)) << c.huts;
    }
    // The old button goes before the next round, so that a single one is alive at a time.
    engine::GameObject::DestroyImmediate(f.hut->gameObject());
  }
}

TEST_F(HutButtonTest, NoBuilderThenTooFewGemsRefuseWithTheirMessageAndSpendNothing) {
  Spawner(true);
  Village(1, kCannon, 0, 0, 0);
  HutFace f = Hut();
  // There are gems enough, 500 against a price of 250, so the refusal shows that the builder is
  // checked first.
  f.hut->ButtonOnClick();
  EXPECT_EQ(notice->text, kNoBuilder);
  EXPECT_EQ(gems->GetGem(), 500);

  // The hut arrives after the button was made, so the next click must look for a builder afresh.
  // Spending 251 of 500 leaves 249, one below the price of 250.
  Load(Record(kHut, 1, 50, 50), nullptr);
  ASSERT_TRUE(gems->TrySpendGem(251));
  f.hut->ButtonOnClick();
  EXPECT_EQ(notice->text, "You have not enough gem");
  EXPECT_EQ(gems->GetGem(), 249);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(closes.empty());
}

TEST_F(HutButtonTest, AnAcceptedPlacementKeepsTheGemsAndADroppedOneGivesThemBackOnceWrittenAtOnce) {
  Spawner(true);
  Village(1, kCannon, 0, 1, 0);
  HutFace f = Hut();
  f.hut->ButtonOnClick();
  EXPECT_EQ(requests, (std::vector<std::pair<int, Cell>>{{kHut, {30, 30}}}));
  EXPECT_EQ(closes, std::vector<UIPanelEnum>{UIPanelEnum::Shop});
  EXPECT_EQ(gems->GetGem(), 250);
  // The lower balance must already be in the save while the building is still being placed.
  EXPECT_EQ(SavedGems(), 250);

  // Dropped (its cancel, a panel opening): the gems come back once.
  hub->OnCancelBuildingBuild.Invoke();
  // The second cancel finds no price held any more: the balance stays 500 and does not become 750.
  hub->OnCancelBuildingBuild.Invoke();
  EXPECT_EQ(gems->GetGem(), 500);
  EXPECT_EQ(SavedGems(), 500);

  // A second hut request replaces the placement under way: one price held.
  f.hut->ButtonOnClick();
  // This click starts with 250 gems, exactly the price. Two prices are paid and one comes back:
  // 500 - 250 - 250 + 250 = 250.
  f.hut->ButtonOnClick();
  EXPECT_EQ(gems->GetGem(), 250);
  EXPECT_EQ(f.hut->PendingRefund(), 250);

  // Accepted: the gems stay spent, whatever is cancelled later.
  auto record = Record(kHut, 1, 30, 30);
  // The finished hut ends the claim to a refund, so the cancel that follows, perhaps of some other
  // building, must give nothing back.
  hub->OnCompleteBuilding.Invoke(record);
  hub->OnCancelBuildingBuild.Invoke();
  EXPECT_EQ(gems->GetGem(), 250);
  EXPECT_EQ(SavedGems(), 250);
}

TEST_F(HutButtonTest, NoSpotNoCellOrTheScenesEndGiveTheGemsBack) {
  Village(1, kCannon, 0, 1, 0);
  {
    Spawner(false);
    HutFace f = Hut();
    f.hut->ButtonOnClick();
    // The request did go out, unlike in the case without a cell below; the gems return because no
    // spawn answered it.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(gems->GetGem(), 500);
    EXPECT_EQ(SavedGems(), 500);
    listeners.pop_back();
    engine::GameObject::DestroyImmediate(f.hut->gameObject());
  }
  Spawner(true);
  HutFace f = Hut();
  engine::InputFeed::MouseMove({-50, -50});
  Frame();
  f.hut->ButtonOnClick();
  // Still the one request from before: without a cell the click ends before it asks for a
  // placement.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(gems->GetGem(), 500);

  engine::InputFeed::MouseMove(
      {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2});
  Frame();
  f.hut->ButtonOnClick();
  // Makes sure that a price is really held, or the refund checked next would prove nothing.
  ASSERT_EQ(gems->GetGem(), 250);
  // Destroying the button with the placement still open stands for the scene's end: the held 250
  // must return and reach the save as well.
  engine::GameObject::DestroyImmediate(f.hut->gameObject());
  EXPECT_EQ(gems->GetGem(), 500);
  EXPECT_EQ(SavedGems(), 500);
}

}  // namespace
