// The battle's panels: the in-battle star row and damage text, the
// preparation panel and its actions, the win-lose choice, the opponent's
// profile and flag, and the spent-soldier count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/FakeData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/panels/SoldierSpentEventHandler.h"
#include "game/battle/panels/UIInWarPanelManager.h"
#include "game/battle/panels/UIPanelController.h"
#include "game/battle/panels/FlagAnimationController.h"
#include "game/battle/panels/UIPrepareWarPanelController.h"
#include "game/battle/panels/UIVillageProfileController.h"
#include "game/battle/panels/UIWinLosePanelManager.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/core/transition/CloudTransition.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/data/container/GameDataContainer.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/audio/AudioManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;
using WarZone::UIInWarPanelManager;

// A named event is forwarded as an lvalue, so the caller can look at it again after the handlers
// have run; a temporary is passed on as an rvalue.
template <class E>
void Publish(E&& e) {
  Events::EventBusProvider::Instance().Publish(std::forward<E>(e));
}

// Supplies the in-battle panel and two readers for its visible state. Tests drive a panel with
// published events or direct calls to its handlers, then compare colours, texts and active flags.
// BattlePanelFlowTest builds on it for whatever needs a loader and a curtain.
class BattlePanelTest : public SteppedAppTest {
 protected:
  void TearDown() override { engine::Resources::UnloadAll(); }

  // A panel with three stars, both buttons and the damage text.
  UIInWarPanelManager* MakeInWarPanel() {
    auto* holder = engine::ui::CreateUIObject("inWar");
    // Kept inactive until every field is set, so the component does not awake with missing buttons
    // or an empty star row.
    holder->SetActive(false);
    auto* panel = holder->AddComponent<WarZone::UIInWarPanelManager>();
    // What is shown and hidden is a child of the holder, so hiding it does not disable the
    // component that listens for events.
    panel->panelWarZone = engine::ui::CreateUIObject("panel", holder->transform());
    panel->surrenderButton =
        engine::ui::CreateUIObject("surrender", holder->transform())->AddComponent<engine::ui::Button>();
    panel->finishWarButton =
        engine::ui::CreateUIObject("finish", holder->transform())->AddComponent<engine::ui::Button>();
    panel->totalDamageText =
        engine::ui::CreateUIObject("damage", holder->transform())->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 3; ++i) {
      auto* star = engine::ui::CreateUIObject("star", holder->transform())->AddComponent<engine::ui::Image>();
      // Half-transparent black is clearly not white, so Lit reports an untouched star as unlit.
      star->color = engine::Color(0, 0, 0, 0.5f);
      panel->stars.push_back(star);
    }
    holder->SetActive(true);
    return panel;
  }
  static std::vector<bool> Lit(const WarZone::UIInWarPanelManager* panel) {
    std::vector<bool> lit;
    // Only exact white counts as lit. The result follows the row's order, so a gap or a wrong
    // starting place would show.
    for (auto* star : panel->stars) lit.push_back(star->color == engine::Color::white());
    return lit;
  }
  // Reads the button's own flag, whatever the state of its parents.
  static bool Shown(const engine::ui::Button* button) { return button->gameObject()->activeSelf(); }
};

TEST_F(BattlePanelTest, TheDamageTextShowsTheDestroyedShare) {
  auto* panel = MakeInWarPanel();
  struct Case {
    int standing;
    const char* shown;
  };
  // The text is the distance from 100: 30 standing gives 70%, 100 gives 0%. For 130 the difference
  // is -30 and the text shows it without the sign, as 30%.
  for (const Case& c : std::vector<Case>{{30, "70%"}, {100, "0%"}, {130, "30%"}}) {
    // A named event rather than a temporary, because its percentage is read again below to show
    // that the panel worked on its own number.
    Events::DestroyBuildingEvent e;
    e.BuildingPercent = c.standing;
    Publish(e);
    EXPECT_EQ(panel->totalDamageText->text, c.shown) << c.standing << " left standing";
    EXPECT_EQ(e.BuildingPercent, c.standing) << "the published event is left alone";
  }
}

// The panel counts valid stars and does not use their number as a place: star 3 comes first and
// lights the first image, then stars 1 and 2 light the second and third.
TEST_F(BattlePanelTest, StarsLightInOrderAndTheFinishButtonReplacesSurrenderFromTheFirst) {
  auto* panel = MakeInWarPanel();
  // The start state gives the starting point: panel open, surrender offered, finish hidden.
  Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Start));
  EXPECT_TRUE(panel->panelWarZone->activeSelf());
  EXPECT_TRUE(Shown(panel->surrenderButton));
  EXPECT_FALSE(Shown(panel->finishWarButton));

  // The row lights in order whatever number a valid star carries.
  Publish(Events::CollectStarEvent(3));
  EXPECT_EQ(Lit(panel), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Shown(panel->surrenderButton));
  EXPECT_TRUE(Shown(panel->finishWarButton));
  Publish(Events::CollectStarEvent(1));
  Publish(Events::CollectStarEvent(2));
  EXPECT_EQ(Lit(panel), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(Shown(panel->finishWarButton));
  // A fourth valid star has no place left: nothing breaks.
  Publish(Events::CollectStarEvent(1));
  EXPECT_EQ(Lit(panel), (std::vector<bool>{true, true, true}));

  // Disabled, it hears nothing.
  panel->gameObject()->SetActive(false);
  // The panel is still open from the start state, so its unchanged flag shows that the defeat
  // state did not get through.
  Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Defeat));
  EXPECT_TRUE(panel->panelWarZone->activeSelf());
}

TEST_F(BattlePanelTest, StarsOffTheRowLightNothingWhileTheEveryStarCallbackStillRuns) {
  auto* panel = MakeInWarPanel();
  std::vector<int> everyStar;
  // A second, independent listener on the same event. It notes each number it is given, which
  // separates what was delivered from what the panel chose to light.
  WarZone::CollectStarEventHandler record([&](Events::CollectStarEvent& e) { everyStar.push_back(e.StarNum); });
  // Valid numbers run from 1 to 3; these lie just below, just above and in the negative range.
  for (int star : {0, 4, -1}) Publish(Events::CollectStarEvent(star));
  EXPECT_EQ(Lit(panel), (std::vector<bool>{false, false, false}));
  // No start state was published here, so this checks only that the off-row stars did not swap the
  // buttons.
  EXPECT_TRUE(Shown(panel->surrenderButton));
  EXPECT_EQ(everyStar, (std::vector<int>{0, 4, -1}));
  // The off-row stars took no place: the next valid one lights the first.
  Publish(Events::CollectStarEvent(2));
  EXPECT_EQ(Lit(panel), (std::vector<bool>{true, false, false}));
}

TEST_F(BattlePanelTest, ThePanelButtonsStopAnsweringOnceClicked) {
  auto* panel = MakeInWarPanel();
  // The click handlers are called directly. Each one switches off only its own button, so finish
  // still answers after surrender was used.
  panel->OnSurrenderButtonClick();
  EXPECT_FALSE(panel->surrenderButton->interactable);
  EXPECT_TRUE(panel->finishWarButton->interactable);
  panel->OnFinishWarButtonClick();
  EXPECT_FALSE(panel->finishWarButton->interactable);
}

// The win and lose panels, their manager, and the preparation panel with
// the project's loader, curtain and matchmaker (no scene is registered, so
// every load fails at the scene and goes to the console).
class BattlePanelFlowTest : public BattlePanelTest {
 protected:
  // The order follows the dependencies: the loader needs the curtain and audio, the panels need
  // the loader, and the preparation panel needs the matchmaker, loader, manager and curtain.
  void SetUp() override {
    auto* loading = engine::ui::CreateUIObject("loading");
    curtain = loading->AddComponent<Core::CloudTransition>();
    curtain->leftCloudsParent =
        static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("left", loading->transform())->transform());
    curtain->rightCloudsParent =
        static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("right", loading->transform())->transform());
    curtain->bringPos = 400;
    curtain->duration = 0.2f;
    loader = loading->AddComponent<Core::SceneLoader>();
    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    audio.Construct(container);
    loader->Construct(curtain, &audio);
    matchmaker = engine::GameObject::Create("online")->AddComponent<PlayFabSystems::Matchmaker>();
    matchmaker->Construct(&findOpponent, nullptr);
    // The state argument is ignored, so each raise of OnLoadScene counts. The subscription is kept
    // in a member because the count has to go on for the whole test.
    villageLoads = loader->OnLoadScene.Add([this](Core::GameStateEnum) { ++villageLoadCount; });

    auto* scene = engine::ui::CreateUIObject("panels");
    manager = scene->AddComponent<WarZone::UIWinLosePanelManager>();
    win = MakePanel<WarZone::UIWinPanelController>("win");
    lose = MakePanel<WarZone::UILosePanelController>("lose");
    // The manager sits on an active object and has already been added, so it gets its panels only
    // now and has to read these fields when an event arrives.
    manager->_winPanel = win;
    manager->_losePanel = lose;

    prepare = scene->AddComponent<WarZone::UIPrepareWarPanelController>();
    prepare->Construct(matchmaker, loader, manager, curtain);
    prepare->panelPrepare = engine::ui::CreateUIObject("prepare", scene->transform());
    // The handler is held by the fixture so that it goes on listening after SetUp returns.
    requests = std::make_unique<Events::GenericEventHandler<Events::NextVillageRequestEvent>>(
        [this](Events::NextVillageRequestEvent&) { ++requestCount; });
  }

  template <class P>
  P* MakePanel(const char* name) {
    auto* panel = engine::ui::CreateUIObject(name)->AddComponent<P>();
    panel->Construct(loader);
    panel->_panelReference = engine::ui::CreateUIObject(name, panel->transform());
    // Hidden at first, so an active flag later means that something opened the panel.
    panel->_panelReference->SetActive(false);
    return panel;
  }
  // Steps until the condition holds, for at most 200 frames of 0.05 s, which is 10 s of game time.
  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame and one that never holds returns false instead of hanging.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      if (done()) return true;
      app.StepFor(0.05, 0.05f);
    }
    return done();
  }
  static void NewSceneLoad() {
    // Cancel has to come first: it stops work that holds a token of the old source. The fresh
    // source then keeps later work from starting out already cancelled.
    Core::SceneLoader::LoaderTokenSource.Cancel();
    Core::SceneLoader::LoaderTokenSource = engine::CancellationTokenSource();
  }
  // No battle scene is registered: a started reload shows as its failure.
  static bool Reloaded(const engine::ConsoleCapture& console) { return console.Contains("03_Warzone"); }

  Core::CloudTransition* curtain = nullptr;
  Core::SceneLoader* loader = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
  Core::AudioManager audio;
  PlayFabSystems::FindOpponent findOpponent;
  PlayFabSystems::Matchmaker* matchmaker = nullptr;
  WarZone::UIWinLosePanelManager* manager = nullptr;
  // Held by their base type, so tests can treat both panels alike.
  WarZone::UIPanelController* win = nullptr;
  WarZone::UIPanelController* lose = nullptr;
  WarZone::UIPrepareWarPanelController* prepare = nullptr;
  std::unique_ptr<Events::GenericEventHandler<Events::NextVillageRequestEvent>> requests;
  engine::Subscription villageLoads;
  int requestCount = 0;
  int villageLoadCount = 0;
};

TEST_F(BattlePanelFlowTest, TheStatusSignalShowsOrHidesThePreparationPanel) {
  // Going from hidden to shown and back tests both directions, so a panel that only ever opened or
  // only ever closed would fail.
  for (bool isStart : {false, true, false}) {
    Publish(Events::PrepareWarStatusEvent(isStart));
    EXPECT_EQ(prepare->panelPrepare->activeSelf(), isStart);
  }
  // Only the component is disabled. The panel was left hidden by the last round, so the flag would
  // turn true if the signal were still heard.
  prepare->setEnabled(false);
  Publish(Events::PrepareWarStatusEvent(true));
  EXPECT_FALSE(prepare->panelPrepare->activeSelf()) << "disabled, it hears nothing";
}

TEST_F(BattlePanelFlowTest, TheGameEndOpensTheWinPanelAfterAStarTheLosePanelWithoutAndNothingBeforeTheStart) {
  struct Case {
    bool started;
    bool star;
    bool winShown;
    bool loseShown;
  };
  // All four combinations of start and star. Without a start neither panel opens, even with a
  // star; after a start the star alone decides which one does.
  for (const Case& c : std::vector<Case>{{true, true, true, false},
                                         {true, false, false, true},
                                         {false, true, false, false},
                                         {false, false, false, false}}) {
    // A fresh manager per case; the last one stops listening.
    manager->gameObject()->SetActive(false);
    // A new manager carries no start or star over from the previous row. The two panels are
    // reused, so they are hidden again by hand below.
    manager = engine::ui::CreateUIObject("panels")->AddComponent<WarZone::UIWinLosePanelManager>();
    manager->_winPanel = win;
    manager->_losePanel = lose;
    win->_panelReference->SetActive(false);
    lose->_panelReference->SetActive(false);
    // This state must not count as a start: the rows that are not started receive no other.
    Publish(Events::InWarGameStateEvent(WarZone::WarGameState::NONE));
    if (c.started) Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Start));
    if (c.star) Publish(Events::CollectStarEvent(1));
    Publish(Events::WinLoseGameEndedEvent());
    EXPECT_EQ(win->_panelReference->activeSelf(), c.winShown) << c.started << c.star;
    EXPECT_EQ(lose->_panelReference->activeSelf(), c.loseShown) << c.started << c.star;
  }
}

// No end-of-game event is published here, so the panel can only open through the manager that the
// preparation panel was constructed with.
TEST_F(BattlePanelFlowTest, SurrenderReachesThePanelsDirectlyAndBeforeTheStartShowsNothing) {
  prepare->SurrenderButtonClick();
  EXPECT_FALSE(win->_panelReference->activeSelf());
  EXPECT_FALSE(lose->_panelReference->activeSelf());
  // The same click now opens the lose panel, because the battle has started and no star was
  // collected.
  Publish(Events::InWarGameStateEvent(WarZone::WarGameState::Start));
  prepare->SurrenderButtonClick();
  EXPECT_TRUE(lose->_panelReference->activeSelf());
}

// Three clicks per action must give one load: two in a row, and a third after the transition is
// over. The loader and curtain are shared by all cases, so one used-up action must not block the
// next.
TEST_F(BattlePanelFlowTest, EveryBackToVillageActionLoadsTheVillageOnce) {
  struct Case {
    const char* name;
    std::function<void()> click;
  };
  const std::vector<Case> cases = {{"preparation", [this] { prepare->BackToVillage(); }},
                                   {"win", [this] { win->BackToVillage(); }},
                                   {"lose", [this] { lose->BackToVillage(); }}};
  for (const Case& c : cases) {
    engine::ConsoleCapture console;
    // Reset for each case, since the subscription counts across all of them.
    villageLoadCount = 0;
    c.click();
    c.click();
    // Waiting for the curtain to stop as well means the third click is not turned away merely
    // because a transition is still running.
    ASSERT_TRUE(StepUntil([&] { return villageLoadCount > 0 && !curtain->IsMoving(); })) << c.name;
    app.StepFor(0.5, 0.05f);
    c.click();
    // Gives a wrongly started second load time to raise its event before the count is checked.
    app.StepFor(0.5, 0.05f);
    EXPECT_EQ(villageLoadCount, 1) << c.name;
  }
}

TEST_F(BattlePanelFlowTest, NextRunsOnceAtATimeAnnouncesItselfAndReloadsTheBattle) {
  engine::ConsoleCapture console;
  prepare->Next();
  // Comes while the first call is still running and must be dropped, so the request count stays at
  // 1.
  prepare->Next();
  EXPECT_EQ(requestCount, 1);
  EXPECT_TRUE(prepare->IsNextInProgress());
  ASSERT_TRUE(StepUntil([&] { return !prepare->IsNextInProgress(); }));
  EXPECT_TRUE(console.Contains(engine::LogType::Log, WarZone::UIPrepareWarPanelController::kNextLogLine));
  // The load's failure may reach the console some frames after the progress flag has cleared,
  // hence a second wait.
  EXPECT_TRUE(StepUntil([&] { return Reloaded(console); })) << "the battle load was started";
  EXPECT_FALSE(console.Contains(engine::LogType::Error, "Next failed"));

  // Shows that the guard was released: the same call now goes through and raises the count to 2.
  prepare->Next();
  EXPECT_EQ(requestCount, 2) << "free again once done";
  ASSERT_TRUE(StepUntil([&] { return !prepare->IsNextInProgress(); }));
}

TEST_F(BattlePanelFlowTest, NextCancelledByASceneLoadReloadsNothing) {
  engine::ConsoleCapture console;
  prepare->Next();
  // The cancel has to land during the search, so the test first steps until the matchmaker is
  // loading.
  ASSERT_TRUE(StepUntil([&] { return matchmaker->IsLoading(); }));
  NewSceneLoad();
  ASSERT_TRUE(StepUntil([&] { return !prepare->IsNextInProgress(); }));
  // A reload would show only after some frames. Without this wait the check below could pass too
  // early.
  app.StepFor(0.5, 0.05f);
  EXPECT_FALSE(console.Contains(WarZone::UIPrepareWarPanelController::kNextLogLine));
  EXPECT_FALSE(Reloaded(console));
}

// A failed curtain takes another path than a cancel: the error is logged, yet the log line and the
// reload still follow, and the flag is cleared so Next is not blocked.
TEST_F(BattlePanelFlowTest, NextWhoseCurtainFailsLogsItClearsItsFlagAndReloadsAsOnSuccess) {
  engine::ConsoleCapture console;
  prepare->Next();
  // Next starts the curtain within the call itself, before any frame is stepped. The test needs it
  // in motion, so that it is destroyed in the middle of the wait.
  ASSERT_TRUE(curtain->IsMoving());
  // Destroys only the component; the loader on the same object lives on and can still start the
  // battle.
  engine::GameObject::Destroy(curtain);
  ASSERT_TRUE(StepUntil([&] { return !prepare->IsNextInProgress(); }));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Next failed"));
  EXPECT_TRUE(console.Contains(WarZone::UIPrepareWarPanelController::kNextLogLine));
  EXPECT_TRUE(StepUntil([&] { return Reloaded(console); }));
}

TEST_F(BattlePanelTest, TheProfileAndTheFlagShowTheOpponent) {
  auto* holder = engine::ui::CreateUIObject("profile");
  auto* profile = holder->AddComponent<WarZone::UIVillageProfileController>();
  profile->enemyProfileImage =
      engine::ui::CreateUIObject("icon", holder->transform())->AddComponent<engine::ui::Image>();
  profile->enemyProfileNameText =
      engine::ui::CreateUIObject("name", holder->transform())->AddComponent<engine::ui::Text>();
  auto* flag = engine::GameObject::Create("flag")->AddComponent<WarZone::FlagAnimationController>();
  flag->animator = flag->gameObject()->AddComponent<engine::Animator>();

  WarZone::FakeData opponent;
  // The three strings are the icon, the flag and the name: Icon3 must end up as the sprite, Flag3
  // as the animator's controller and Mirewatch as the text.
  opponent.profile = {"Icon3", "Flag3", "Mirewatch"};
  profile->OnGeneratedNewFakeData(opponent);
  flag->OnGeneratedNewFakeData(opponent);
  // An assert, not an expect, because the next line dereferences the sprite and must not run when
  // it is null.
  ASSERT_NE(profile->enemyProfileImage->sprite, nullptr);
  EXPECT_EQ(profile->enemyProfileImage->sprite->name(), "Icon3");
  EXPECT_EQ(profile->enemyProfileNameText->text, "Mirewatch");
  ASSERT_NE(flag->animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(flag->animator->runtimeAnimatorController()->name(), "Flag3");
}

TEST_F(BattlePanelTest, TheSpentHandlerCountsEachEventsSoldiersPerKind) {
  int calls = 0;
  WarZone::SoldierSpentEventHandler spent([&](Events::DecrementSoldierEvent&) { ++calls; });
  // Giant is listed twice and not side by side, so the expected map of one Archer and two Giants
  // needs real counting per kind.
  auto list = std::make_shared<Events::SoldierList>(
      Events::SoldierList{BarracksSoldier::Giant, BarracksSoldier::Archer, BarracksSoldier::Giant});
  Publish(Events::DecrementSoldierEvent(list));
  EXPECT_EQ(spent.SpentbarracksSoldiers(),
            (Events::SpentSoldierMap{{BarracksSoldier::Archer, 1}, {BarracksSoldier::Giant, 2}}));
  // Each event counts afresh.
  *list = {BarracksSoldier::Barbarian};
  // The same list object now holds one Barbarian. The map must contain just that entry, so the
  // earlier Giants and Archer were cleared before counting.
  Publish(Events::DecrementSoldierEvent(list));
  EXPECT_EQ(spent.SpentbarracksSoldiers(), (Events::SpentSoldierMap{{BarracksSoldier::Barbarian, 1}}));
  // A null list counts as an empty one: the map is cleared and the callback still runs, which
  // makes the third call.
  Publish(Events::DecrementSoldierEvent(nullptr));
  EXPECT_TRUE(spent.SpentbarracksSoldiers().empty());
  EXPECT_EQ(calls, 3);
  spent.Dispose();
  // After Dispose the event no longer reaches the handler, so the count stays at 3.
  Publish(Events::DecrementSoldierEvent(list));
  EXPECT_EQ(calls, 3);
}

}  // namespace
