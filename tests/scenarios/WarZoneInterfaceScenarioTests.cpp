// The battle's interface as a player meets it, on the whole game headless: a
// village with a barracks and a deck of three, the battle button, the versus
// panel with the player's side and then the opponent's, the battle with the
// opponent's profile and flag, the preparation panel gone at the start
// signal and the panels that wait for unannounced events hidden; then the
// seeded battle to its finish and back, with no raid loot or finish record
// sent and the stolen-currency record holding the hall's loot alone. And the
// panels that wait for those unsent events, sent them by hand, answering
// through what the scene wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/battle/panels/FlagAnimationController.h"
#include "game/battle/panels/UIInWarPanelManager.h"
#include "game/battle/panels/UIPrepareWarPanelController.h"
#include "game/battle/panels/UIVillageProfileController.h"
#include "game/battle/raid/UIFinishLootManager.h"
#include "game/battle/raid/WarZoneStarManager.h"
#include "game/battle/record/WarFinishDataController.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/interface/UIBattleButton.h"
#include "game/scenes/SceneNames.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/SaveEdits.h"

namespace {

using Global::Data::BarracksSoldier;
using WarZone::WarGameState;

// Counts the events of one kind published while it lives.
template <class T>
struct Heard {
  int count = 0;
  Events::GenericEventHandler<T> handler{[this](T&) { ++count; }};
};

class WarZoneInterfaceScenarioTest : public VillageSceneFixture {
 protected:
  void StartWithBarracks() {
    StartVillage();
    ASSERT_TRUE(Quit());
    EndApplication();
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    test::AddBarracks(map, 3);
    WriteText(File("BuildingMapData"), map.dump());
    engine::Json deck = engine::Json::parse(ReadText(File("SoldierDeckData")));
    deck["soldiers"] = {0, 1, 2};
    WriteText(File("SoldierDeckData"), deck.dump());
    NewApplication();
    StartVillage(false);
  }

  void Click(engine::Component* c) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }

  static engine::Scene* War() { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone); }

  // The kinds of a side's shown cells, in order.
  static std::vector<BarracksSoldier> Shown(const std::vector<WarZone::VSSoldier*>& cells) {
    std::vector<BarracksSoldier> kinds;
    for (WarZone::VSSoldier* cell : cells)
      if (cell->gameObject()->activeSelf()) kinds.push_back(cell->Type());
    return kinds;
  }

  // Into a battle through the battle button, until the versus panel has left.
  engine::Scene* OpenBattle() {
    Click(Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
    if (!StepUntil([] { return War() != nullptr; }, 15)) return nullptr;
    auto* versus = Service<WarZone::VSPanelManager>();
    return StepUntil([&] { return !versus->IsShown(); }, 15) ? War() : nullptr;
  }

  static engine::ui::Button* ButtonNamed(engine::Scene* scene, const std::string& name) {
    for (auto* button : scene->FindObjectsOfType<engine::ui::Button>(true))
      if (button->gameObject()->name() == name) return button;
    return nullptr;
  }

  template <class T>
  static void Publish(T&& e) {
    Events::EventBusProvider::Instance().Publish(e);
  }

  // Plays on, pressing every charged deploy button, until the battle ends.
  WarGameState FightToTheEnd(engine::Scene* war) {
    WarZone::WarZoneFinishController* finish = test::BattleFinish(war);
    for (int frame = 0; frame < 60 * 600 && finish->GameState() == WarGameState::NONE; ++frame) {
      for (auto* area : war->FindObjectsOfType<WarZone::SoldierSpawnAreaController>())
        if (area->Production() && area->Production()->ProduceAmount() > 0) {
          Click(area->SoldierButton());
          break;
        }
      Frames(1);
    }
    return finish->GameState();
  }
};

TEST_F(WarZoneInterfaceScenarioTest, TheBattleButtonLeadsThroughTheVersusPanelToTheOpponentsProfileAndBack) {
  ASSERT_NO_FATAL_FAILURE(StartWithBarracks());
  engine::Random::InitState(7);
  // None of these has a publisher: whatever waits for them stays as placed.
  Heard<Events::CollectLootEvent> loot;
  Heard<Events::WarFinishDataEvent> record;
  Heard<Events::InWarGameStateEvent> warState;
  Heard<Events::DestroyBuildingEvent> destroyed;
  Heard<Events::WinLoseGameEndedEvent> ended;
  Heard<Events::CollectStarEvent> stars;
  // The preparation panel as the scene gives it, before any start signal.
  int preparationShownAtLoad = -1;
  listeners.push_back(engine::SceneManager::sceneLoaded().Add([&](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != Scenes::SceneNames::WarZone) return;
    auto* prepare = scene.FindObjectOfType<WarZone::UIPrepareWarPanelController>(true);
    preparationShownAtLoad = prepare && prepare->panelPrepare && prepare->panelPrepare->activeInHierarchy();
  }));

  Click(Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
  auto* versus = Service<WarZone::VSPanelManager>();
  ASSERT_NE(versus, nullptr);
  Frames(10);
  ASSERT_TRUE(versus->IsShown()) << "the versus panel comes in";
  EXPECT_EQ(
      Shown(versus->userPanel->vsSoldiers),
      (std::vector<BarracksSoldier>{BarracksSoldier::Barbarian, BarracksSoldier::Archer, BarracksSoldier::Giant}));
  const std::string userRank = versus->userPanel->userRank->text;

  ASSERT_TRUE(StepUntil([] { return War() != nullptr; }, 15));
  engine::Scene* war = War();
  const WarZone::FakeData opponent = war->FindObjectOfType<WarZone::FakeDataGenerator>()->fakeData;
  ASSERT_FALSE(opponent.profile.name.empty());
  ASSERT_FALSE(opponent.soldiers.empty());
  // The versus panel's player rank is the battle's own.
  for (auto* writer : war->FindObjectsOfType<WarZone::UIRankWriter>())
    if (writer->isUser) {
      EXPECT_EQ(writer->rankText->text, userRank);
    }
  EXPECT_EQ(versus->enemyPanel->enemyName->text, opponent.profile.name);
  EXPECT_EQ(versus->enemyPanel->enemyRank->text, std::to_string(opponent.rank));
  std::vector<BarracksSoldier> opponentKinds;
  for (const WarZone::FakeDataSoldier& s : opponent.soldiers) opponentKinds.push_back(s.type);
  EXPECT_EQ(Shown(versus->enemyPanel->vsSoldiers), opponentKinds);
  ASSERT_TRUE(StepUntil([&] { return !versus->IsShown(); }, 15)) << "the versus panel leaves";

  EXPECT_EQ(preparationShownAtLoad, 1) << "the scene gives the preparation panel shown";
  auto* prepare = war->FindObjectOfType<WarZone::UIPrepareWarPanelController>(true);
  EXPECT_FALSE(prepare->panelPrepare->activeInHierarchy()) << "the start signal hides it";

  auto* profile = war->FindObjectOfType<WarZone::UIVillageProfileController>(true);
  EXPECT_EQ(profile->enemyProfileNameText->text, opponent.profile.name);
  EXPECT_TRUE(profile->enemyProfileNameText->gameObject()->activeInHierarchy());
  ASSERT_NE(profile->enemyProfileImage->sprite, nullptr);
  EXPECT_EQ(profile->enemyProfileImage->sprite->name(), opponent.profile.icon);
  auto* flag = war->FindObjectOfType<WarZone::FlagAnimationController>(true);
  ASSERT_NE(flag->animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(flag->animator->runtimeAnimatorController()->name(), opponent.profile.animator);
  auto* flagImage = flag->animator->gameObject()->GetComponent<engine::ui::Image>();
  ASSERT_NE(flagImage->sprite, nullptr);
  EXPECT_EQ(flagImage->sprite->name(), opponent.profile.animator) << "the flag shows its animation's picture";

  // Opened only by the unannounced events: hidden through the battle.
  auto hidden = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(war->FindObjectOfType<WarZone::UIInWarPanelManager>(true)->panelWarZone->activeInHierarchy());
    EXPECT_FALSE(war->FindObjectOfType<WarZone::UIFinishLootManager>(true)->panelReference->activeInHierarchy());
    for (auto* button : war->FindObjectsOfType<engine::ui::Button>(true)) {
      const std::string& name = button->gameObject()->name();
      if (name == "WinBackToVillageButton" || name == "LoseBackToVillageButton") {
        EXPECT_FALSE(button->gameObject()->activeInHierarchy()) << name;
      }
    }
  };
  hidden("at the start");

  const WarGameState state = FightToTheEnd(war);
  ASSERT_EQ(state, WarGameState::Victory);
  auto* stolen = Service<Global::Data::StolenCurrenciesHolder>();
  const int killElixir =
      war->FindObjectOfType<WarZone::UIWarZoneCurrencyManager>()->CurrentData().userElixirFromTakenSoldier;
  // Past the finish record's delay: it never sends, so nothing replaces the
  // hall's loot.
  Seconds(3);
  EXPECT_EQ(stolen->StolenGold, opponent.gold);
  EXPECT_EQ(stolen->StolenElixir, opponent.elixir + killElixir);
  hidden("at the finish");
  auto* finishRecord = war->FindObjectOfType<WarZone::WarFinishDataController>(true);
  EXPECT_FALSE(finishRecord->IsWarGameStart());
  EXPECT_EQ(finishRecord->StarCount(), 0);
  auto* starManager = war->FindObjectOfType<WarZone::WarZoneStarManager>(true);
  EXPECT_FALSE(starManager->FirstStar || starManager->SecondtStar || starManager->ThirdtStar);

  engine::ui::Button* back = test::BattleBackButton(war);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->gameObject()->activeInHierarchy()) << "the finish view is the live finish";
  Click(back);
  ASSERT_TRUE(StepUntil([this] { return Village() != nullptr && War() == nullptr; }, 15));
  Frames(150);
  EXPECT_EQ(stolen->StolenGold, 0) << "taken in by the village";
  EXPECT_EQ(loot.count, 0);
  EXPECT_EQ(record.count, 0);
  EXPECT_EQ(warState.count, 0);
  EXPECT_EQ(destroyed.count, 0);
  EXPECT_EQ(ended.count, 0);
  EXPECT_EQ(stars.count, 0);
}

// The panels that wait for battle events nothing sends yet, sent those
// events by hand: what the scene wired them to answers, with the pointer.
TEST_F(WarZoneInterfaceScenarioTest, ThePlacedPanelsAnswerTheBattleEventsNothingSendsYet) {
  ASSERT_NO_FATAL_FAILURE(StartWithBarracks());
  engine::Random::InitState(7);
  engine::Scene* war = OpenBattle();
  ASSERT_NE(war, nullptr);

  // Next, pressed twice while it runs, asks for one new opponent and loads
  // the battle once more (the opponent load of the stand-in matchmaker does
  // not hold it up); the new battle hides the panel again at its start.
  Heard<Events::NextVillageRequestEvent> nextRequests;
  const size_t battleLoads = Loads(Scenes::SceneNames::WarZone);
  Publish(Events::PrepareWarStatusEvent(true));
  const engine::Rect next =
      static_cast<engine::ui::RectTransform*>(ButtonNamed(war, "NextButton")->transform())->ScreenRect();
  for (int i = 0; i < 2; ++i) {
    Press(next.center());
    Release(next.center());
  }
  ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == battleLoads + 1 && War(); }, 15));
  Seconds(3);
  EXPECT_EQ(Loads(Scenes::SceneNames::WarZone), battleLoads + 1);
  EXPECT_EQ(nextRequests.count, 1);
  war = War();
  ASSERT_NE(war, nullptr);
  EXPECT_FALSE(war->FindObjectOfType<WarZone::UIPrepareWarPanelController>(true)->panelPrepare->activeInHierarchy());

  Heard<Events::WarFinishDataEvent> record;
  auto* prepare = war->FindObjectOfType<WarZone::UIPrepareWarPanelController>(true);
  auto* inWar = war->FindObjectOfType<WarZone::UIInWarPanelManager>(true);
  auto* finishLoot = war->FindObjectOfType<WarZone::UIFinishLootManager>(true);
  engine::ui::Button* winBack = ButtonNamed(war, "WinBackToVillageButton");
  engine::ui::Button* loseBack = ButtonNamed(war, "LoseBackToVillageButton");
  ASSERT_TRUE(winBack && loseBack);

  // Before the battle's Start the surrender opens neither panel.
  Publish(Events::PrepareWarStatusEvent(true));
  ASSERT_TRUE(prepare->panelPrepare->activeInHierarchy());
  Click(ButtonNamed(war, "PrepareSurrenderButton"));
  Frames(2);
  EXPECT_FALSE(winBack->gameObject()->activeInHierarchy());
  EXPECT_FALSE(loseBack->gameObject()->activeInHierarchy());
  Publish(Events::PrepareWarStatusEvent(false));
  EXPECT_FALSE(prepare->panelPrepare->activeInHierarchy());

  Publish(Events::InWarGameStateEvent(WarGameState::Start));
  ASSERT_TRUE(inWar->panelWarZone->activeInHierarchy());
  EXPECT_TRUE(inWar->surrenderButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(inWar->finishWarButton->gameObject()->activeInHierarchy());
  // 30 % left standing of a storage: 70 % destroyed, and the first star
  // (the authored first star is at 50 % or less left).
  Events::DestroyBuildingEvent hit;
  hit.Category = Global::Data::BuildingCategory::Resources;
  hit.BuildingPercent = 30;
  Publish(hit);
  EXPECT_EQ(inWar->totalDamageText->text, "70%");
  EXPECT_EQ(inWar->stars[0]->color, engine::Color::white());
  EXPECT_NE(inWar->stars[1]->color, engine::Color::white());
  EXPECT_TRUE(inWar->finishWarButton->gameObject()->activeInHierarchy()) << "the first star swaps the buttons";
  Click(inWar->finishWarButton);
  EXPECT_FALSE(inWar->finishWarButton->interactable);

  Publish(Events::WinLoseGameEndedEvent());
  EXPECT_TRUE(winBack->gameObject()->activeInHierarchy()) << "a star: the win panel";
  EXPECT_FALSE(loseBack->gameObject()->activeInHierarchy());
  ASSERT_TRUE(finishLoot->panelReference->activeInHierarchy());
  EXPECT_EQ(finishLoot->totalDamageTexts[0]->text, "70%");
  EXPECT_TRUE(finishLoot->stars[0]->activeInHierarchy());
  EXPECT_FALSE(finishLoot->stars[1]->activeInHierarchy());
  // Armed by the Start, the finish record sends after its delay, with the
  // star and the destruction.
  auto* finishRecord = war->FindObjectOfType<WarZone::WarFinishDataController>(true);
  Seconds(2);
  EXPECT_EQ(record.count, 1);
  EXPECT_EQ(finishRecord->StarCount(), 1);
  EXPECT_EQ(finishRecord->TotalBuildingPercent(), 70);

  // The win panel's way back, clicked twice, loads the village once.
  const size_t villageLoads = Loads(Scenes::SceneNames::Village);
  Click(winBack);
  Frames(1);
  Click(winBack);
  ASSERT_TRUE(StepUntil([this] { return Village() != nullptr && War() == nullptr; }, 15));
  Frames(60);
  EXPECT_EQ(Loads(Scenes::SceneNames::Village), villageLoads + 1);
}

}  // namespace
