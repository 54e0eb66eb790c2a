// The HUD on a hand-stepped clock: the currency numbers and bars follow the
// village's currency news with their animation (icon pulse, count from the
// old amount), the builder counter follows the builders, the popups open
// and close on taps, and the test button fills the storages; the shop's
// display animates the same way on all its texts and listens again when it
// is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/notifications/UIImageFiller.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/interface/UIBuildingCollectManager.h"
#include "game/interface/UICurrencyManager.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UIShopCurrencyWriter.h"
#include "game/interface/UIWorkerWriter.h"
#include "game/village/economy/VillageGoldCollector.h"
#include "tests/game/village/EconomyFixture.h"

namespace {

using InGameUI::UICurrencyManager;
using InGameUI::UICurrencyWriter;
using InGameUI::UIShopCurrencyWriter;
using InGameUI::UIWorkerWriter;
using InfoState = UICurrencyManager::InfoState;

engine::ui::Text* MakeText(engine::Transform* parent, const std::string& name) {
  return engine::ui::CreateUIObject(name, parent)->AddComponent<engine::ui::Text>();
}

// Drives the HUD with a stepped clock, so each animation can be read at exact instants. The
// starting amounts are 100 of 1000 gold, 300 of 600 elixir and 500 gems, and the expected numbers
// below are all counted from these.
class HudTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    engine::GameObject::Create("ground")->AddComponent<engine::NavMeshSurface>();
    auto& db = engine::AssetDatabase::Current();
    gems = db.Create<Global::Data::GemDataProvider>("gems");
    gems->CreateCleanData();
    // The gem provider and the settings are put into the shared data before a test builds its HUD,
    // so the pieces find them there when they are injected and started.
    data->gemDataProvider = gems;
    settings = db.Create<Global::Data::GameTestSettings>("settings");
    data->gameTestSettings = settings;
    // Resolved from the same container that injects the HUD, so a tap invoked on it here reaches
    // the popups' own listeners.
    mapInput = container->Resolve<InVillage::MapInputAction>();
    SetCurrency(CurrencyType::Gold, 100, 1000);
    SetCurrency(CurrencyType::Elixir, 300, 600);
  }

  // The three HUD pieces on a canvas, injected as the scene injects them.
  void BuildHud() {
    // The callback creates the components and fills in their references before any Start runs.
    // Start needs these texts and images, so a new piece of the HUD has to be wired inside the
    // callback.
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("canvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          engine::Transform* c = canvas->transform();
          writer = canvas->AddComponent<UICurrencyWriter>();
          writer->goldText = MakeText(c, "gold");
          writer->elixirText = MakeText(c, "elixir");
          writer->gemText = MakeText(c, "gems");
          writer->goldIcon = engine::ui::CreateUIObject("goldIcon", c)->transform();
          writer->elixirIcon = engine::ui::CreateUIObject("elixirIcon", c)->transform();
          // Each pair holds the address of a writer field and the name of its object, so one loop
          // body creates both fillers and assigns them through the pointer.
          for (auto [filler, name] :
               {std::pair{&writer->goldFillImage, "goldFill"}, std::pair{&writer->elixirFillImage, "elixirFill"}})
            *filler = engine::ui::CreateUIObject(name, c)->AddComponent<Core::UIImageFiller>();

          workerWriter = canvas->AddComponent<UIWorkerWriter>();
          workerWriter->builderText = MakeText(c, "builders");
          workerWriter->builderFillImage =
              engine::ui::CreateUIObject("builderFill", c)->AddComponent<engine::ui::Image>();

          popups = canvas->AddComponent<UICurrencyManager>();
          // Each item list gets two objects: the button first, which the tests click as index 0,
          // then a bar beneath it. Taps on either must count as taps on the item.
          for (auto [items, name] :
               {std::pair{&popups->goldItems, "goldItem"}, std::pair{&popups->elixirItems, "elixirItem"}}) {
            engine::GameObject* item = engine::ui::CreateUIObject(name, c);
            item->AddComponent<engine::ui::Button>();
            items->push_back(item);
            items->push_back(engine::ui::CreateUIObject(std::string(name) + "Bar", item->transform()));
          }
          popups->goldInfoPanel = engine::ui::CreateUIObject("goldInfo", c);
          popups->elixirInfoPanel = engine::ui::CreateUIObject("elixirInfo", c);
          // Both panels start hidden to agree with the initial state of no open popup.
          popups->goldInfoPanel->SetActive(false);
          popups->elixirInfoPanel->SetActive(false);
          popups->totalGoldText = MakeText(c, "totalGold");
          popups->goldProductPerHourText = MakeText(c, "goldPerHour");
          popups->totalElixirText = MakeText(c, "totalElixir");
          popups->elixirProductPerHourText = MakeText(c, "elixirPerHour");
          popups->fillCurrenciesButton = engine::ui::CreateUIObject("fill", c)->AddComponent<engine::ui::Button>();
          return canvas;
        },
        nullptr);
    Frame();  // the scene starts: Start runs
  }

  // `seconds` in frames of a tenth of a second.
  void Play(float seconds) {
    // The half added before the cast rounds to the nearest frame. Differences of floats such as
    // 0.6f - 0.4f may fall slightly under 0.2, and plain truncation would then lose a frame and
    // shift the later readings.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) app.Step(0.1f);
  }
  static void Click(engine::ui::Button* button) { button->onClick.Invoke(); }
  static float Scale(engine::Transform* icon) { return icon->localScale().x; }
  // A failed ASSERT here leaves only this helper, not the calling test; the test goes on and its
  // later expectations fail as well.
  void Collect(CurrencyType type, int amount) { ASSERT_TRUE(manager->TryCollect(type, amount)); }

  Global::Data::GemDataProvider* gems = nullptr;
  Global::Data::GameTestSettings* settings = nullptr;
  InVillage::MapInputAction* mapInput = nullptr;
  UICurrencyWriter* writer = nullptr;
  UIWorkerWriter* workerWriter = nullptr;
  UICurrencyManager* popups = nullptr;
};

TEST_F(HudTest, AGoldRisePulsesTheIconAndCountsTheNumberAndBarFromTheOldAmount) {
  BuildHud();
  EXPECT_EQ(writer->goldText->text, "100");
  EXPECT_EQ(writer->elixirText->text, "300");
  EXPECT_EQ(writer->gemText->text, "500");
  EXPECT_FLOAT_EQ(writer->elixirFillImage->FillAmount(), 0.5f);

  Collect(CurrencyType::Gold, 150);  // 100 -> 250 of 1000
  // The default ease (OutQuad): the count at t reads 100 + 150 x (1 - (1 - t)^2).
  struct Instant {
    // Time since the change in seconds, with the text and icon scale due then. The text is rounded
    // to the nearest whole: at 0.9 s the count is 100 + 150 x 0.99 = 248.5, shown as "249".
    float at;
    const char* text;
    float scale;
  };
  float now = 0;
  // The icon's pulse takes 0.8 s of it: 1 + 0.3 x (1 - (1 - t / 0.8)^2).
  for (const Instant& i : {Instant{0.2f, "154", 1.13125f}, Instant{0.4f, "196", 1.225f}, Instant{0.6f, "226", 1.28125f},
                           Instant{0.8f, "244", 1.3f}, Instant{0.9f, "249", 1.075f}, Instant{1.0f, "250", 1.0f}}) {
    // Steps only the time between two samples. At 0.9 s the icon is halfway through its return,
    // and the same ease leaves a quarter of the 0.3 still to go: 1 + 0.3 x 0.25 = 1.075.
    Play(i.at - now);
    now = i.at;
    SCOPED_TRACE(i.at);
    EXPECT_EQ(writer->goldText->text, i.text);
    EXPECT_NEAR(Scale(writer->goldIcon), i.scale, 1e-3f);
    // The bar follows the whole number on display, not the exact value behind it: at 0.9 s it
    // stands at 0.249, not 0.2485.
    EXPECT_FLOAT_EQ(writer->goldFillImage->FillAmount(), std::stof(i.text) / 1000);
  }
  EXPECT_FALSE(writer->IsAnimating(CurrencyType::Gold));
  EXPECT_EQ(writer->elixirText->text, "300");
  EXPECT_FLOAT_EQ(Scale(writer->elixirIcon), 1.0f);
  // One more second shows that the pulse does not repeat and the icon rests at its normal size.
  Play(1);
  EXPECT_FLOAT_EQ(Scale(writer->goldIcon), 1.0f);
}

// Overlaps three changes: a gold loss during a gold rise, then an elixir rise during the loss.
// Changes of one currency replace each other, while the two currencies run independently.
TEST_F(HudTest, ASecondChangeRestartsFromItsOldAmountAndALossShrinksTheIcon) {
  BuildHud();
  Collect(CurrencyType::Gold, 150);  // 100 -> 250
  Play(0.4f);
  ASSERT_EQ(writer->goldText->text, "196");
  ASSERT_TRUE(manager->TryPurchase(50, CurrencyType::Gold));  // 250 -> 200
  // The new count starts at the second change's old amount, not where the first stood.
  Play(0.2f);
  EXPECT_EQ(writer->goldText->text, "232");  // 250 - 50 x 0.36
  // At the interruption the icon stood at 1.225. It must already be shrinking from there, on its
  // way to the 0.8 that marks a loss, where a gain goes to 1.3.
  EXPECT_LT(Scale(writer->goldIcon), 1.225f);
  // An elixir change meanwhile leaves the gold animation running.
  Collect(CurrencyType::Elixir, 60);
  EXPECT_TRUE(writer->IsAnimating(CurrencyType::Gold));
  Play(0.6f);
  EXPECT_NEAR(Scale(writer->goldIcon), 0.8f, 1e-3f);
  Play(0.2f);
  // A full second after the purchase the number and bar have settled on 200 of 1000. The elixir
  // count began 0.2 s into the loss, so it needs the further time below to reach 360.
  EXPECT_EQ(writer->goldText->text, "200");
  EXPECT_FLOAT_EQ(writer->goldFillImage->FillAmount(), 0.2f);
  Play(1);
  EXPECT_EQ(writer->elixirText->text, "360");
  EXPECT_FLOAT_EQ(Scale(writer->goldIcon), 1.0f);
  EXPECT_FLOAT_EQ(Scale(writer->elixirIcon), 1.0f);
}

TEST_F(HudTest, AnUnchangedAmountDoesNothingAndNoCapacityFillsNothing) {
  BuildHud();
  // The handler takes the new amount first and the old one second. Equal amounts must not start
  // even a pulse.
  writer->OnUpdateCurrencyHandler(100, 100, CurrencyType::Gold);
  EXPECT_FALSE(writer->IsAnimating(CurrencyType::Gold));
  Play(0.5f);
  EXPECT_FLOAT_EQ(Scale(writer->goldIcon), 1.0f);

  // A capacity of zero would make the fill a division by zero, so the bar has to read empty, both
  // when it is written directly and while the number counts.
  SetCurrency(CurrencyType::Gold, 100, 0);
  writer->OnUpdateCurrenciesHandler();
  EXPECT_EQ(writer->goldFillImage->FillAmount(), 0.0f);
  writer->OnUpdateCurrencyHandler(250, 100, CurrencyType::Gold);
  Play(0.5f);
  // Halfway through, the ease has covered 0.75: 100 + 150 x 0.75 = 212.5, which rounds up to 213.
  // The number still animates although the bar cannot.
  EXPECT_EQ(writer->goldText->text, "213");
  EXPECT_EQ(writer->goldFillImage->FillAmount(), 0.0f);
}

TEST_F(HudTest, AGemChangeRewritesTheGemNumber) {
  BuildHud();
  gems->AddGem(25);
  // Read without stepping a frame: unlike gold and elixir, the gem number is written at once and
  // does not count.
  EXPECT_EQ(writer->gemText->text, "525");
  ASSERT_TRUE(gems->TrySpendGem(500));
  EXPECT_EQ(writer->gemText->text, "25");
}

TEST_F(HudTest, ADisabledWriterStopsFollowing) {
  BuildHud();
  // Disabling must end both subscriptions, the one to the village's currency news and the one to
  // the gem provider; each is tested with its own change.
  writer->setEnabled(false);
  Collect(CurrencyType::Gold, 150);
  gems->AddGem(1);
  Play(1);
  EXPECT_EQ(writer->goldText->text, "100");
  EXPECT_EQ(writer->gemText->text, "500");
}

// Huts and jobs change one after another, and the counter is read straight after each without a
// frame between, so it has to be rewritten on the news itself.
TEST_F(HudTest, TheBuilderCounterReadsFreeBuildersOverHuts) {
  BuildHud();
  EXPECT_EQ(workerWriter->builderText->text, "0/0");
  EXPECT_FLOAT_EQ(workerWriter->builderFillImage->fillAmount(), 0.35f);
  Load(Record(kHut, 1, 10, 10), nullptr);
  Load(Record(kHut, 1, 20, 10), nullptr);
  EXPECT_EQ(workerWriter->builderText->text, "2/2");
  EXPECT_FLOAT_EQ(workerWriter->builderFillImage->fillAmount(), 1.0f);
  VillageBuilding* site = Load(Record(kGoldStorage, 1, 30, 10), nullptr);
  workers->SendWorkerForBuild(site->SharedData());
  EXPECT_EQ(workerWriter->builderText->text, "1/2");
  // The fill runs from 0.35 with no free builder to 1 with all of them free, so one of two gives
  // 0.35 + 0.65 x 0.5 = 0.675.
  EXPECT_NEAR(workerWriter->builderFillImage->fillAmount(), 0.675f, 1e-6f);
  VillageBuilding* second = Load(Record(kGoldStorage, 1, 40, 10), nullptr);
  workers->SendWorkerForBuild(second->SharedData());
  EXPECT_EQ(workerWriter->builderText->text, "0/2");
  EXPECT_FLOAT_EQ(workerWriter->builderFillImage->fillAmount(), 0.35f);
  workers->FinishWorkerJobForBuild(second->SharedData()->DynamicData->commonContent.uniqueId);
  EXPECT_EQ(workerWriter->builderText->text, "1/2");
}

// Checks the two pure functions on inputs the village would rarely produce: more jobs than huts,
// no huts at all and a fractional number of huts.
TEST_F(HudTest, TheCounterFormsItsNumbersAndBoundsItsFill) {
  struct Case {
    float huts;
    int working;
    const char* text;
    float fill;
  };
  // Three free of four gives 0.35 + 0.65 x 0.75 = 0.8375. With no huts the jobs are left out of
  // the text and the fill is 0.35. For one hut and three jobs the formula would give -0.95, so the
  // fill stops at 0 while the text keeps its -2.
  for (const Case& c : {Case{0, 0, "0/0", 0.35f}, Case{0, 1, "0/0", 0.35f}, Case{4, 1, "3/4", 0.8375f},
                        Case{1, 3, "-2/1", 0.0f}, Case{2.5f, 0, "2.5/2.5", 1.0f}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UIWorkerWriter::CounterText(c.huts, c.working), c.text);
    EXPECT_FLOAT_EQ(UIWorkerWriter::CounterFill(c.huts, c.working), c.fill);
  }
}

// Works through one state with three values. State and panels are compared together after each
// step, so a panel left visible under the wrong state is noticed.
TEST_F(HudTest, ThePopupsToggleAndCloseOnOtherTaps) {
  BuildHud();
  auto shown = [this] { return std::pair{popups->goldInfoPanel->activeSelf(), popups->elixirInfoPanel->activeSelf()}; };
  engine::ui::Button* goldItem = popups->goldItems[0]->GetComponent<engine::ui::Button>();
  engine::ui::Button* elixirItem = popups->elixirItems[0]->GetComponent<engine::ui::Button>();

  Click(goldItem);
  EXPECT_EQ(popups->infoState(), InfoState::Gold);
  EXPECT_EQ(shown(), std::pair(true, false));
  Click(goldItem);
  EXPECT_EQ(popups->infoState(), InfoState::None);
  EXPECT_EQ(shown(), std::pair(false, false));

  Click(goldItem);
  Click(elixirItem);  // switches
  EXPECT_EQ(popups->infoState(), InfoState::Elixir);
  EXPECT_EQ(shown(), std::pair(false, true));

  // A tap on any of an item's objects belongs to the item: the popup stays.
  for (engine::GameObject* item : popups->goldItems) mapInput->OnClickUI.Invoke(item->GetInstanceID());
  for (engine::GameObject* item : popups->elixirItems) mapInput->OnClickUI.Invoke(item->GetInstanceID());
  EXPECT_EQ(shown(), std::pair(false, true));
  // Any other interface tap closes it.
  mapInput->OnClickUI.Invoke(popups->elixirInfoPanel->GetInstanceID());
  EXPECT_EQ(popups->infoState(), InfoState::None);
  EXPECT_EQ(shown(), std::pair(false, false));

  // And so does a tap on the village.
  Click(goldItem);
  // The id of a gold item is sent on purpose: as a scene tap it must close the popup all the same,
  // since the exemption for item ids applies only to interface taps.
  mapInput->OnClickSceneObject.Invoke(popups->goldItems[0]->GetInstanceID());
  EXPECT_EQ(popups->infoState(), InfoState::None);
  EXPECT_EQ(shown(), std::pair(false, false));
  Click(elixirItem);
  mapInput->OnSelectNode.Invoke(engine::Vector2Int{20, 20});
  EXPECT_EQ(popups->infoState(), InfoState::None);
  EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(HudTest, ThePopupTextsFollowCollectorsAndUpgradeEnds) {
  // Capacity 500 and a rate of 40. Only the rate appears below, as the gold made per hour.
  SetCollectorRow(kGoldCollector, 1, 500, 40);
  BuildHud();
  EXPECT_EQ(popups->totalGoldText->text, "");  // authored content until the first news
  auto record = Record(kGoldCollector, 1, 10, 10);
  record->resourcesContent->lastCollectDate = DateFromNow(0);
  // The collector component and its button manager are attached in the load callback, so they are
  // in place on the building as it loads.
  Load(record, [](engine::GameObject* go) {
    go->AddComponent<InVillage::Buildings::VillageGoldCollector>()->uiCollectorManager =
        InGameUI::UIBuildingCollectManager::CreateOn(go);
  });
  Frame();
  EXPECT_EQ(popups->goldProductPerHourText->text, "40");
  // The total is the storage capacity of the village, not the balance of 100 and not the
  // collector's own 500.
  EXPECT_EQ(popups->totalGoldText->text, "1000");
  EXPECT_EQ(popups->elixirProductPerHourText->text, "0");
  EXPECT_EQ(popups->totalElixirText->text, "600");

  SetCurrency(CurrencyType::Elixir, 300, 900);
  // The capacity has already been changed, but the popup reads it again only when an upgrade end
  // is announced.
  upgradeHub->OnBuildingUpgradeEnd(Global::Data::BuildingCategory::Resources, kElixirStorage, 2);
  EXPECT_EQ(popups->totalElixirText->text, "900");
}

TEST_F(HudTest, TheTestButtonShowsOnlyWhenAskedAndFillsEverything) {
  // Each pass builds a new HUD and `popups` then points to the latest, so the setting must be
  // changed before BuildHud. After the loop it is the HUD with the visible button that gets
  // clicked.
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    settings->currencyFiller = asked;
    BuildHud();
    EXPECT_EQ(popups->fillCurrenciesButton->gameObject()->activeSelf(), asked);
  }
  const size_t sent = engine::analytics::AnalyticsService::Current().sentEvents().size();
  Click(popups->fillCurrenciesButton);
  // Gold and elixir rise to their capacities, from 100 to 1000 and from 300 to 600. Gems have no
  // such limit here and gain 5000 on top of the 500.
  EXPECT_EQ(Balance(CurrencyType::Gold), 1000);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 600);
  EXPECT_EQ(gems->GetGem(), 5500);
  const auto& events = engine::analytics::AnalyticsService::Current().sentEvents();
  // Exactly one event may be added by the click; the size check also guards the back() call after
  // it.
  ASSERT_EQ(events.size(), sent + 1);
  EXPECT_EQ(events.back().name, "menu_click_fill_currencies");
}

// The shop's display: several texts and icons per currency.
class ShopCurrencyTest : public HudTest {
 protected:
  void BuildShop() {
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("shop", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          engine::Transform* c = canvas->transform();
          shop = canvas->AddComponent<UIShopCurrencyWriter>();
          // Two of everything is the least that tells a display writing all its texts from one
          // that writes only the first.
          for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            shop->goldTexts.push_back(MakeText(c, "gold" + n));
            shop->elixirTexts.push_back(MakeText(c, "elixir" + n));
            shop->gemTexts.push_back(MakeText(c, "gems" + n));
            shop->goldIcons.push_back(engine::ui::CreateUIObject("goldIcon" + n, c)->transform());
            shop->elixirIcons.push_back(engine::ui::CreateUIObject("elixirIcon" + n, c)->transform());
            shop->gemIcons.push_back(engine::ui::CreateUIObject("gemIcon" + n, c)->transform());
          }
          return canvas;
        },
        nullptr);
    Frame();
  }
  std::vector<std::string> Texts(const std::vector<engine::ui::Text*>& texts) const {
    std::vector<std::string> out;
    for (auto* t : texts) out.push_back(t->text);
    return out;
  }
  UIShopCurrencyWriter* shop = nullptr;
};

// The shop follows the same curves as the HUD writer, so the readings at 0.4 s and 0.8 s use the
// same factors, now on a rise of 300.
TEST_F(ShopCurrencyTest, EveryTextAndIconOfTheCurrencyFollowsTheChange) {
  BuildShop();
  EXPECT_EQ(Texts(shop->goldTexts), (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(Texts(shop->gemTexts), (std::vector<std::string>{"500", "500"}));
  Collect(CurrencyType::Gold, 300);  // 100 -> 400
  Play(0.4f);
  EXPECT_EQ(Texts(shop->goldTexts), (std::vector<std::string>{"292", "292"}));  // 100 + 300 x 0.64
  for (engine::Transform* icon : shop->goldIcons) EXPECT_NEAR(Scale(icon), 1.225f, 1e-3f);
  Play(0.4f);
  for (engine::Transform* icon : shop->goldIcons) EXPECT_NEAR(Scale(icon), 1.3f, 1e-3f);
  EXPECT_EQ(Texts(shop->elixirTexts), (std::vector<std::string>{"300", "300"}));
  Play(0.2f);
  EXPECT_EQ(Texts(shop->goldTexts), (std::vector<std::string>{"400", "400"}));
  for (engine::Transform* icon : shop->goldIcons) EXPECT_FLOAT_EQ(Scale(icon), 1.0f);
  gems->AddGem(5);
  EXPECT_EQ(Texts(shop->gemTexts), (std::vector<std::string>{"505", "505"}));
  // A gem change rewrites the texts at once and does not pulse the gem icons.
  for (engine::Transform* icon : shop->gemIcons) EXPECT_FLOAT_EQ(Scale(icon), 1.0f);
}

// While the object is inactive the display receives nothing, so enabling has to do two things:
// write the present amounts once and subscribe again.
TEST_F(ShopCurrencyTest, ADisabledThenEnabledDisplayFollowsChangesAgain) {
  BuildShop();
  engine::GameObject* display = shop->gameObject();
  display->SetActive(false);
  Collect(CurrencyType::Elixir, 100);  // 300 -> 400 while hidden
  gems->AddGem(7);
  Play(1);
  EXPECT_EQ(Texts(shop->elixirTexts), (std::vector<std::string>{"300", "300"}));
  display->SetActive(true);
  // Shown again: what it missed, then every later change.
  EXPECT_EQ(Texts(shop->elixirTexts), (std::vector<std::string>{"400", "400"}));
  EXPECT_EQ(Texts(shop->gemTexts), (std::vector<std::string>{"507", "507"}));
  ASSERT_TRUE(manager->TryPurchase(200, CurrencyType::Elixir));  // 400 -> 200
  Play(1);
  EXPECT_EQ(Texts(shop->elixirTexts), (std::vector<std::string>{"200", "200"}));
  // Enabled twice over, it still takes each change once.
  display->SetActive(false);
  display->SetActive(true);
  display->SetActive(false);
  display->SetActive(true);
  ASSERT_TRUE(manager->TryPurchase(100, CurrencyType::Elixir));  // 200 -> 100
  Play(0.4f);
  EXPECT_EQ(Texts(shop->elixirTexts), (std::vector<std::string>{"136", "136"}));  // 200 - 100 x 0.64
}

TEST_F(ShopCurrencyTest, TheAnimationEndsWithTheDisplay) {
  BuildShop();
  Collect(CurrencyType::Gold, 300);
  // Stops a fifth of the way in, so both the count and the icon pulses are still running when the
  // display is destroyed.
  Play(0.2f);
  engine::GameObject::Destroy(shop->gameObject());
  Play(1);  // the count no longer reaches the destroyed texts
  // The manager is shared, so zero means that neither a text count nor an icon pulse was left
  // behind.
  EXPECT_EQ(engine::tween::TweenManager::Current().activeCount(), 0u);
}

}  // namespace
