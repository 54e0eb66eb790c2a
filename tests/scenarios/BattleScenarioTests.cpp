// The deck page and the battle button as a player uses them with the pointer,
// on the whole game headless: what the battle button does for each barracks
// and deck, that a start runs once however often it is clicked, and the way
// to the battle and back with the deck kept, across a restart too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/interface/UIBattleButton.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/scenes/village/VillageDeckPanel.h"
#include "tests/support/BattleSupport.h"
#include "game/startup/SceneTransitionManager.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/SaveEdits.h"

namespace {

using Kind = Global::Data::BarracksSoldier;
using Kinds = std::vector<Kind>;

class BattleScenarioTest : public VillageSceneFixture {
 protected:
  // A clean start, then a restart with a barracks of `barracks` (none for 0)
  // and `deck` in the save.
  void StartWith(int barracks, const std::vector<int>& deck) {
    StartVillage();
    ASSERT_TRUE(Quit());
    EndApplication();
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    if (barracks > 0) {
      test::AddBarracks(map, barracks);
    }
    WriteText(File("BuildingMapData"), map.dump());
    engine::Json saved = engine::Json::parse(ReadText(File("SoldierDeckData")));
    saved["soldiers"] = deck;
    WriteText(File("SoldierDeckData"), saved.dump());
    NewApplication();
    StartVillage(false);
  }

  // A press and release at the middle of the component's rect.
  void Click(engine::Component* c) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }

  engine::ui::Button* BattleButton() { return Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button; }
  engine::ui::Button* DeckButton() {
    for (auto* opener : Village()->FindObjectsOfType<InGameUI::UIOpenPanelButton>(true))
      if (opener->panelType == InVillage::UIPanelEnum::Deck && opener->button) return opener->button;
    return nullptr;
  }
  InGameUI::UISoldierDeckManager& Page() { return *Village()->FindObjectOfType<InGameUI::UISoldierDeckManager>(true); }
  Scenes::VillageDeckControlPopup& Popup() {
    return *Village()->FindObjectOfType<Scenes::VillageDeckControlPopup>(true);
  }
  InGameUI::UISoldierDeckItem* Item(Kind kind) {
    for (InGameUI::UISoldierDeckItem* item : Page().deckItems)
      if (item->Soldier() == kind) return item;
    return nullptr;
  }
  WarZone::VSPanelManager& Versus() { return *Service<WarZone::VSPanelManager>(); }
  Kinds Deck() {
    return *Service<Global::Data::GameDataContainer>()->soldierDynamicDataProvider->SoldierDeck()->Soldiers();
  }
  Kinds SavedDeck() {
    Kinds out;
    const engine::Json saved = engine::Json::parse(ReadText(File("SoldierDeckData")));
    for (auto& kind : saved["soldiers"]) out.push_back(static_cast<Kind>(kind.get<int>()));
    return out;
  }
  size_t Sent(const std::string& name) {
    const auto& sent = engine::analytics::AnalyticsService::Current().sentEvents();
    return static_cast<size_t>(
        std::count_if(sent.begin(), sent.end(), [&](const auto& event) { return event.name == name; }));
  }
};

TEST_F(BattleScenarioTest, TheBattleButtonAsksForABarracksAndAFullEnoughDeck) {
  struct Case {
    int barracks;
    std::vector<int> deck;
    bool message;
    bool popup;
    bool starts;
  };
  for (const Case& c :
       {Case{0, {}, true, false, false}, Case{2, {0}, false, true, false}, Case{5, {0, 1, 2}, false, false, true}}) {
    SCOPED_TRACE("barracks " + std::to_string(c.barracks) + ", deck of " + std::to_string(c.deck.size()));
    ASSERT_NO_FATAL_FAILURE(StartWith(c.barracks, c.deck));
    Click(BattleButton());
    EXPECT_EQ(Notified(InGameUI::UIBattleButton::kNoBarracksMessage), c.message);
    EXPECT_EQ(Popup().IsShown(), c.popup);
    EXPECT_EQ(Versus().IsShown(), c.starts);
    EXPECT_EQ(Service<Core::SceneTransitionManager>()->LoadWarZoneType,
              c.starts ? Core::LoadWarZoneType::War : Core::LoadWarZoneType::NONE);
    if (c.starts) {
      ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == 1; }));
      EXPECT_EQ(Sent("menu_click_battle"), 1u);
      EXPECT_TRUE(console.Contains(engine::LogType::Log, InGameUI::UIBattleButton::kOfflineLogLine))
          << "offline, the battle says it plays a generated opponent";
    } else {
      Frames(120);
      EXPECT_EQ(Loads(Scenes::SceneNames::WarZone), 0u);
      EXPECT_EQ(Sent("menu_click_battle"), 0u);
    }
    ASSERT_TRUE(Quit());
    NewApplication();
  }
}

// The popup leads to the Deck page, and the map stays locked on the way.
TEST_F(BattleScenarioTest, ThePopupOpensTheDeckPage) {
  ASSERT_NO_FATAL_FAILURE(StartWith(2, {0}));
  Click(BattleButton());
  ASSERT_TRUE(Popup().IsShown());
  Click(Popup().deckButton);
  EXPECT_FALSE(Popup().IsShown());
  EXPECT_TRUE(Page().IsShown());
  EXPECT_EQ(Page().deckCapacityText->text, "1/3");
  EXPECT_EQ(Sent("menu_click_deck"), 1u);
}

// The versus panel covers the button once it shows, so a second click with
// the pointer lands on the panel; one raised on the button itself, as two
// clicks in one frame would, meets the start already running.
TEST_F(BattleScenarioTest, TwoClicksStartOneBattle) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3, {0, 1, 2}));
  Click(BattleButton());
  Frames(10);
  BattleButton()->onClick.Invoke();
  Click(BattleButton());
  ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == 1; }));
  Frames(300);
  EXPECT_EQ(Loads(Scenes::SceneNames::WarZone), 1u);
  EXPECT_EQ(Sent("menu_click_battle"), 1u);
}

TEST_F(BattleScenarioTest, ADeckPickedOnThePageGoesToTheBattleAndBackAndSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3, {}));
  Click(DeckButton());
  ASSERT_TRUE(Page().IsShown());
  EXPECT_EQ(Page().deckCapacityText->text, "0/3");
  Click(Item(Kind::Giant)->button);
  Click(Item(Kind::Barbarian)->button);
  Click(Item(Kind::Goblin)->button);  // locked at barracks 3
  EXPECT_EQ(Page().deckCapacityText->text, "2/3");
  EXPECT_EQ(Deck(), (Kinds{Kind::Giant, Kind::Barbarian}));
  Frames(30);
  EXPECT_EQ(SavedDeck(), (Kinds{Kind::Giant, Kind::Barbarian}));
  Click(Page().closeButton);
  ASSERT_FALSE(Page().IsShown());

  // Two kinds of the three a barracks of 3 asks for.
  Click(BattleButton());
  ASSERT_TRUE(Popup().IsShown());
  Click(Popup().closeButton);
  Click(DeckButton());
  Click(Item(Kind::Archer)->button);
  Click(Page().closeButton);
  Click(BattleButton());
  ASSERT_TRUE(Versus().IsShown());
  // The player's side shows the deck, in deck order.
  const auto& cells = Versus().userPanel->vsSoldiers;
  EXPECT_EQ(cells[0]->Type(), Kind::Giant);
  EXPECT_EQ(cells[1]->Type(), Kind::Barbarian);
  EXPECT_EQ(cells[2]->Type(), Kind::Archer);
  ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == 1; }));
  // The battle takes the versus panel out.
  ASSERT_TRUE(StepUntil([&] { return !Versus().IsShown(); }));

  engine::Scene* warZone = engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone);
  ASSERT_NE(warZone, nullptr);
  ASSERT_NE(test::BattleFinish(warZone), nullptr);
  test::BattleFinish(warZone)->SetGameState(WarZone::WarGameState::Defeat);
  Frames(2);
  engine::ui::Button* back = test::BattleBackButton(warZone);
  ASSERT_NE(back, nullptr);
  const size_t villageLoads = Loads(Scenes::SceneNames::Village);
  Click(back);
  Click(back);
  ASSERT_TRUE(StepUntil([&] { return Village() != nullptr; }));
  Frames(150);
  EXPECT_EQ(Loads(Scenes::SceneNames::Village), villageLoads + 1);
  Click(DeckButton());
  EXPECT_EQ(Page().deckCapacityText->text, "3/3");
  EXPECT_EQ(Deck(), (Kinds{Kind::Giant, Kind::Barbarian, Kind::Archer}));

  RestartVillage();
  EXPECT_EQ(Deck(), (Kinds{Kind::Giant, Kind::Barbarian, Kind::Archer}));
  Click(DeckButton());
  EXPECT_EQ(Page().deckCapacityText->text, "3/3");
}

}  // namespace
