// The deployment bar from its templates: one deploy button per deck soldier
// and placeholders up to the bar's slots, what each button shows, the
// presses that spend charges, the end of charging at Victory, and the spent
// summary's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/battle/deploy/UISoldierSpentAreaController.h"
#include "game/battle/deploy/UISoldierSpentController.h"
#include "game/scenes/prefabs/BattleUiPrefabs.h"

namespace {

using WarZone::WarGameState;

// Builds the bar and its buttons from the registered templates under one canvas, and logs the
// soldier kinds that presses ask for. The bar makes its buttons when it starts, so a test steps
// once before it reads them.
class DeployBarTest : public BattleFlowFixture {
 protected:
  void SetUp() override {
    BattleFlowFixture::SetUp();
    // Has to come before a bar is built, since the generator refers to its templates by the names
    // registered here.
    Scenes::RegisterBattleUiPrefabs();
    canvas = engine::ui::CreateUIObject("canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    requests = hub.OnClickSoldierButton().Add([this](BarracksSoldier kind) { pressed.push_back(kind); });
  }

  // A bar built as the scene's is: made inactive, set up, then enabled.
  WarZone::SoldierSpawnAreaManager* MakeBar(const std::vector<BarracksSoldier>& kinds,
                                            std::optional<WarZone::ContainerData> shape) {
    // The deck is set before the bar goes active, as the buttons are made from it.
    SetDeck(kinds);
    auto* go = engine::ui::CreateUIObject("bar", canvas->transform());
    // Holds the bar back until its references are filled in below.
    go->SetActive(false);
    auto* panel = engine::ui::CreateUIObject("buttons", go->transform());
    auto* bar = go->AddComponent<WarZone::SoldierSpawnAreaManager>();
    bar->spawnPanelReference = panel;
    // Hidden on purpose, so a test can tell that the bar itself shows the panel when it starts.
    panel->SetActive(false);
    auto& generator = bar->soldierSpawnGenerator;
    generator.gridLayoutGroup = panel->AddComponent<engine::ui::GridLayoutGroup>();
    // The base size, which the shape's elementSize multiplies.
    generator.gridLayoutGroup->cellSize = {96, 112};
    generator.spawnAreaPrefab = Scenes::kSoldierSpawnAreaPrefab;
    generator.tempSpawnAreaPrefab = Scenes::kTempSpawnAreaPrefab;
    generator.spawnAreaContainer = panel->transform();
    generator.soldierDynamicData = soldiers;
    // With no shape the bar gets no placeholders and the grid stays flexible.
    generator.containerData = shape;
    generator.soldierTypeData = types->data;
    go->SetActive(true);
    return bar;
  }
  // For the tests of a single button. It takes the first area, so the deck passed in must not be
  // empty.
  WarZone::SoldierSpawnAreaController* OnlyButton(const std::vector<BarracksSoldier>& kinds = {
                                                      BarracksSoldier::Barbarian}) {
    auto* bar = MakeBar(kinds, std::nullopt);
    app.Step();
    return bar->soldierSpawnGenerator.SpawnedAreas().front();
  }

  engine::GameObject* canvas = nullptr;
  engine::Subscription requests;
  std::vector<BarracksSoldier> pressed;
};

TEST_F(DeployBarTest, TheBarHoldsOneButtonPerDeckSoldierInDeckOrderAndFillsItsSlotsWithPlaceholders) {
  using Shape = std::optional<WarZone::ContainerData>;
  struct Case {
    std::vector<BarracksSoldier> deck;
    Shape shape;
    size_t placeholders;
  };
  const std::vector<BarracksSoldier> three = {BarracksSoldier::Archer, BarracksSoldier::Barbarian,
                                              BarracksSoldier::Giant};
  // The slots are the product of the shape's last two numbers, and placeholders fill what the deck
  // leaves. {1, 1, 11} gives 11 - 3 = 8, {1.5, 2, 3} gives 6 - 3 = 3, and {1, 1, 2} has fewer
  // slots than soldiers, which yields 0 rather than a negative count.
  const std::vector<Case> cases = {
      {three, WarZone::ContainerData{1, 1, 11}, 8},
      {three, WarZone::ContainerData{1.5f, 2, 3}, 3},
      {three, WarZone::ContainerData{1, 1, 2}, 0},  // more soldiers than slots
      {three, std::nullopt, 0},
      {{}, WarZone::ContainerData{1, 1, 11}, 11},
  };
  for (const Case& c : cases) {
    auto* bar = MakeBar(c.deck, c.shape);
    app.Step();
    const auto& generator = bar->soldierSpawnGenerator;
    EXPECT_TRUE(bar->spawnPanelReference->activeSelf()) << "shown when it starts";
    ASSERT_EQ(generator.SpawnedAreas().size(), c.deck.size());
    EXPECT_EQ(generator.TempSpawnedAreas().size(), c.placeholders);
    // Buttons and placeholders share one container, so this also catches children that belong to
    // neither list.
    EXPECT_EQ(generator.spawnAreaContainer->childCount(), c.deck.size() + c.placeholders);
    const std::vector<std::string> levels = {"3", "2", "1"};  // Archer 3, Barbarian 2, Giant 1
    // The cost text carries the seconds per charge. Barbarian's 3 s is the period the later tests
    // count with.
    const std::vector<std::string> times = {"5", "3", "4"};
    for (size_t i = 0; i < c.deck.size(); ++i) {
      WarZone::SoldierSpawnAreaController* area = generator.SpawnedAreas()[i];
      EXPECT_EQ(area->BarracksSoldier(), c.deck[i]);
      EXPECT_EQ(area->transform()->GetSiblingIndex(), static_cast<int>(i)) << "deck order";
      EXPECT_EQ(area->levelText->text, levels[i]);
      EXPECT_EQ(area->costText->text, times[i]);
      EXPECT_EQ(area->productionText->text, "0");
      // Stops the test here if the template has too few children, before GetChild(4) is asked for
      // one that is not there.
      ASSERT_GT(area->transform()->childCount(), 4u);
      EXPECT_NE(area->transform()->GetChild(4)->gameObject()->GetComponent<engine::ui::Image>(), nullptr)
          << "the onboarding masks the image of child 4";
    }
    const engine::ui::GridLayoutGroup* grid = generator.gridLayoutGroup;
    if (c.shape) {
      EXPECT_EQ(grid->constraint, engine::ui::GridLayoutGroup::Constraint::FixedRowCount);
      EXPECT_EQ(grid->constraintCount, c.shape->lineCount);
      // For the 1.5 shape the 96 x 112 cell becomes 144 x 168.
      EXPECT_EQ(grid->cellSize, (engine::Vector2{96, 112} * c.shape->elementSize));
    } else {
      EXPECT_EQ(grid->constraint, engine::ui::GridLayoutGroup::Constraint::Flexible);
    }
    // Enabled again, it keeps its one set of buttons.
    bar->gameObject()->SetActive(false);
    // Enabling runs again on a bar that is already filled; generating a second time would double
    // the children.
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(generator.spawnAreaContainer->childCount(), c.deck.size() + c.placeholders);
    // Removed before the next case, so its buttons do not linger under the shared canvas.
    engine::GameObject::DestroyImmediate(bar->gameObject());
  }
}

TEST_F(DeployBarTest, ASoldierWithoutALevelRecordFightsAtLevelOneWithAConsoleError) {
  // Gives the kind its type data with a 2 s period but no level record, so the level is the one
  // thing missing.
  AddType(BarracksSoldier::Witch, 2);
  engine::ConsoleCapture console;
  WarZone::SoldierSpawnAreaController* area = OnlyButton({BarracksSoldier::Witch});
  EXPECT_EQ(area->levelText->text, "1");
  // Exactly one error: the lookup must not report again while the button is set up.
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Oyle bir soldier yok ki"));
}

TEST_F(DeployBarTest, EachPressSpendsOneChargeAndAsksForOneSoldier) {
  WarZone::SoldierSpawnAreaController* area = OnlyButton();
  area->SoldierButton()->onClick.Invoke();  // nothing charged yet
  EXPECT_TRUE(pressed.empty());
  PublishStart();
  // Two periods of 3 s make two charges.
  StepFor(6);
  EXPECT_EQ(area->productionText->text, "2");
  std::vector<std::string> shown;
  // One press more than there are charges. The third must neither take the count below zero nor
  // send a request.
  for (int i = 0; i < 3; ++i) {
    area->SoldierButton()->onClick.Invoke();
    shown.push_back(area->productionText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(pressed, (std::vector<BarracksSoldier>{BarracksSoldier::Barbarian, BarracksSoldier::Barbarian}));
  EXPECT_EQ(area->Production()->ProduceAmount(), 0);
  // The fill drains under the button while it charges.
  StepFor(1.5);
  // 1.5 s into a 3 s period the fill, which runs from 1 to 0.01, stands at 1 - 0.99 x 0.5 = 0.505.
  EXPECT_NEAR(area->productionImage->fillAmount(), 0.505f, 0.02f);
}

TEST_F(DeployBarTest, AfterVictoryTheButtonStopsChargingButAPressStillSpendsAndAsks) {
  WarZone::SoldierSpawnAreaController* area = OnlyButton();
  PublishStart();
  StepFor(6);
  finish.SetGameState(WarGameState::Victory);
  // Two further periods that would bring the count to 4 if charging went on.
  StepFor(6);
  EXPECT_EQ(area->productionText->text, "2");
  // Victory ends the charging but leaves the stored charges usable. The button does not look at
  // the game state when pressed, so whoever receives the request has to.
  area->SoldierButton()->onClick.Invoke();
  EXPECT_EQ(area->productionText->text, "1");
  EXPECT_EQ(pressed, std::vector<BarracksSoldier>{BarracksSoldier::Barbarian}) << "the spawner is the one to refuse";
}

TEST_F(DeployBarTest, ADisabledButtonStopsChargingAndIgnoresPresses) {
  WarZone::SoldierSpawnAreaController* area = OnlyButton();
  PublishStart();
  StepFor(3);
  area->gameObject()->SetActive(false);
  // The single charge from the first 3 s is kept, and the two periods spent disabled add nothing.
  StepFor(6);
  EXPECT_EQ(area->Production()->ProduceAmount(), 1);
  // Calls the handler directly, bypassing the button's own click event, to show that the handler
  // itself refuses while disabled. The charge is there, so a lack of charges is not the reason.
  area->HandleOnButtonClicked();
  EXPECT_TRUE(pressed.empty());
}

TEST_F(DeployBarTest, TheSpentSummaryShowsOneRowPerKindInKindOrderWhenTheGameEnds) {
  auto* go = engine::ui::CreateUIObject("summary", canvas->transform());
  auto* panel = engine::ui::CreateUIObject("panel", go->transform());
  auto* summary = go->AddComponent<WarZone::UISoldierSpentController>();
  summary->panelSoldierSpent = panel;
  summary->soldierSpentAreaPrefab = Scenes::kSoldierSpentAreaPrefab;
  summary->spentAreaContainer = panel->transform();
  summary->soldierTypeData = types->data;
  // The first step starts the summary, so its references have to be in place by now; starting is
  // also what hides the panel.
  app.Step();
  EXPECT_FALSE(panel->activeSelf()) << "hidden when it starts";

  auto& bus = Events::EventBusProvider::Instance();
  // Giants are sent first, yet their row must come second: the rows follow the order of the kinds,
  // not of the events.
  for (int i = 0; i < 12; ++i) bus.Publish(Events::InWarSendSoldierEvent(BarracksSoldier::Giant));
  for (int i = 0; i < 3; ++i) bus.Publish(Events::InWarSendSoldierEvent(BarracksSoldier::Barbarian));
  bus.Publish(Events::WinLoseGameEndedEvent());
  EXPECT_TRUE(panel->activeSelf());
  // One row per kind sent, none for kinds that were not, and the loop below relies on there being
  // two.
  ASSERT_EQ(panel->transform()->childCount(), 2u);
  std::vector<std::string> rows;
  for (size_t i = 0; i < 2; ++i) {
    auto* row = panel->transform()->GetChild(i)->gameObject()->GetComponent<WarZone::UISoldierSpentAreaController>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->soldierArea->activeSelf());
    rows.push_back(row->spentText->text);
  }
  // The count is summed per kind and written after an x, with no padding for two digits.
  EXPECT_EQ(rows, (std::vector<std::string>{"x3", "x12"}));
}

}  // namespace
