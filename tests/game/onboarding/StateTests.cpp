// The onboarding's saved state and the pieces that pass it: the provider's
// step moves and their callbacks, a TutorialObject's match by step number,
// and the action listeners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialObject.h"
#include "game/onboarding/TutorialObjectListeners.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BuildingCategory;
using Global::Tutorial::TutorialDataProvider;
using Global::Tutorial::TutorialObject;
using Global::Tutorial::TutorialState;
using InVillage::UIPanelEnum;

// Runs the provider and its pieces inside a stepped application and keeps a log of callbacks, so a
// test can compare order and number of calls in one vector. The callbacks write to calls through
// this, and the handles in subscriptions live as long as the fixture. Since subscriptions is
// declared after calls, it is destroyed first.
class TutorialStateTest : public SteppedAppTest {
 protected:
  // A provider with steps numbered `numbers`, at position `at`, whose
  // callbacks are written to `calls` in the order they come.
  TutorialDataProvider& Provider(const std::vector<int>& numbers, int at, bool finished = false) {
    auto* p = engine::AssetDatabase::Current().Create<TutorialDataProvider>("Tutorial");
    // The number n goes into the state itself and its place in the list comes from the push order,
    // so numbers and places may differ, as in {0, 5, 6}.
    for (int n : numbers) p->tutorialStates.push_back(TutorialState{n, ""});
    // The record is loaded before the callbacks are added, so nothing the load does can show up in
    // calls. With at = 2 and finished = true the text is
    // {"tutorialFinished":true,"activeStateIndex":2}.
    p->LoadDataJson(std::string(R"({"tutorialFinished":)") + (finished ? "true" : "false") + R"(,"activeStateIndex":)" +
                    std::to_string(at) + "}");
    subscriptions.push_back(p->OnStateChange().Add([this] { calls.push_back("state"); }));
    subscriptions.push_back(p->OnTutorialFinished().Add([this] { calls.push_back("finished"); }));
    subscriptions.push_back(p->OnDataUpdated().Add([this] { calls.push_back("write"); }));
    return *p;
  }
  // Binds an object to a step by number, not by position in the provider's list. The provider is
  // held as a plain pointer.
  TutorialObject* Object(TutorialDataProvider& provider, int stateIndex) {
    auto* object = engine::GameObject::Create("Step" + std::to_string(stateIndex))->AddComponent<TutorialObject>();
    object->tutorialDataProvider = &provider;
    object->stateIndex = stateIndex;
    return object;
  }

  std::vector<std::string> calls;
  std::vector<engine::Subscription> subscriptions;
};

using Calls = std::vector<std::string>;

// Starts from a finished record at position 2, so that both fields have to change for the clean
// data to match. The comparison is on the whole text, which also fixes the order of the keys.
TEST_F(TutorialStateTest, CleanDataIsTheFirstStepNotFinishedInKeyOrder) {
  TutorialDataProvider& p = Provider({0, 1, 2}, 2, true);
  p.CreateCleanData();
  EXPECT_EQ(p.GetDataJson(), R"({"tutorialFinished":false,"activeStateIndex":0})");
  // The index 5 lies outside the three steps and is still kept as given, so loading does no
  // clamping here.
  p.LoadDataJson(R"({"activeStateIndex":5})");
  EXPECT_EQ(p.GetDataJson(), R"({"tutorialFinished":false,"activeStateIndex":5})") << "a missing key stays clean";
}

// With three steps the positions run from 0 to 2. Passing at 0 gives 1, which is still a step, so
// "state" is raised. Passing at 2 gives 3, the size of the list, so "finished" comes in place of
// "state". In both cases the write comes last and once.
TEST_F(TutorialStateTest, PassingMovesOnAndPassingTheLastStepFinishesWithOneWrite) {
  struct Case {
    int at;
    bool finished;
    int index;
    bool finishedAfter;
    Calls calls;
  } cases[] = {
      {0, false, 1, false, {"state", "write"}},
      {2, false, 3, true, {"finished", "write"}},
      // A finished record goes on counting, and says so again.
      {3, true, 4, true, {"finished", "write"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // The log is shared by the rounds, so it is emptied before the next provider is built.
    calls.clear();
    TutorialDataProvider& p = Provider({0, 1, 2}, c.at, c.finished);
    p.PassState();
    EXPECT_EQ(p.TutorialData().activeStateIndex, c.index);
    EXPECT_EQ(p.TutorialFinished(), c.finishedAfter);
    EXPECT_EQ(calls, c.calls);
  }
}

// UpdateStateManuel sets the position without passing a step: it raises "state" and then "write"
// even for 4, which is outside the list, and leaves the finished flag as it was.
TEST_F(TutorialStateTest, AJumpKeepsTheFinishedFlagAndOutsideTheListNoStepIsActive) {
  TutorialDataProvider& p = Provider({0, 1, 2}, 3, true);
  EXPECT_EQ(p.GetActiveState(), nullptr);
  p.UpdateStateManuel(4);
  EXPECT_EQ(p.TutorialData().activeStateIndex, 4);
  EXPECT_TRUE(p.TutorialFinished());
  EXPECT_EQ(calls, (Calls{"state", "write"}));
  // One value below the list, one equal to its size and one far past it, so both bounds of the
  // lookup are covered.
  for (int at : {-1, 3, 12}) {
    p.UpdateStateManuel(at);
    EXPECT_EQ(p.GetActiveState(), nullptr) << at;
  }
  // Coming back inside the list makes a step active again, so the out-of-range positions leave no
  // lasting mark.
  p.UpdateStateManuel(1);
  ASSERT_NE(p.GetActiveState(), nullptr);
  EXPECT_EQ(p.GetActiveState()->index, 1);
}

TEST_F(TutorialStateTest, AnObjectActsOnlyWhileTheActiveStepCarriesItsNumber) {
  // Numbered apart from their places: position 1 holds step 5.
  TutorialDataProvider& p = Provider({0, 5, 6}, 1);
  // This number equals the active position but not the active step's number, so an object that
  // compared against the position would wrongly pass here.
  TutorialObject* other = Object(p, 1);
  TutorialObject* own = Object(p, 5);
  other->PassState();
  EXPECT_TRUE(calls.empty()) << "a step that is not active changes nothing";
  EXPECT_EQ(p.TutorialData().activeStateIndex, 1);
  // Step 5 is active at position 1, so the pass moves to position 2, where step 6 stands. That is
  // why the second pass by the same object finds no match.
  own->PassState();
  EXPECT_EQ(p.TutorialData().activeStateIndex, 2);
  EXPECT_EQ(calls, (Calls{"state", "write"}));
  own->PassState();
  EXPECT_EQ(p.TutorialData().activeStateIndex, 2) << "once passed, its step is no longer active";
}

// Each panel listener passes its step on its own broadcast only, and only
// while its step is active.
TEST_F(TutorialStateTest, ThePanelListenersPassOnTheirOwnBroadcastOnly) {
  using namespace Global::Tutorial;
  InVillage::UIButtonActionManager hub;
  // A case names the listener to add, the direction it listens to and the panel it expects. The
  // add functions return the shared base type, so one loop can drive all four listeners.
  struct Case {
    const char* name;
    std::function<TutorialObjectPanelListener*(engine::GameObject*)> add;
    bool open;
    UIPanelEnum panel;
  } cases[] = {
      {"open Shop", [](auto* go) { return go->template AddComponent<TutorialObjectListenerOpenShop>(); }, true,
       UIPanelEnum::Shop},
      {"close Shop",
       [](auto* go) { return go->template AddComponent<TutorialObjectListenerClickBarracksBuildButton>(); }, false,
       UIPanelEnum::Shop},
      {"open Deck", [](auto* go) { return go->template AddComponent<TutorialObjectListenerClickDeckButton>(); }, true,
       UIPanelEnum::Deck},
      {"close Deck", [](auto* go) { return go->template AddComponent<TutorialObjectListenerCloseDeckPanel>(); }, false,
       UIPanelEnum::Deck},
  };
  auto raise = [&](bool open, UIPanelEnum panel) {
    (open ? hub.OnPanelOpenButtonClick : hub.OnPanelCloseButtonClick).Invoke(panel);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialDataProvider& p = Provider({0, 1, 2}, 0);
    engine::GameObject* go = engine::GameObject::Create(c.name);
    TutorialObjectPanelListener* listener = c.add(go);
    listener->tutorialObject = Object(p, 1);
    // The hub is handed over after tutorialObject is set, so the listener already has its target
    // when the first broadcast comes.
    listener->Construct(&hub);
    raise(c.open, c.panel);
    EXPECT_EQ(p.TutorialData().activeStateIndex, 0) << "its step is not active yet";
    // Makes step 1 active, so from here on a broadcast that is ignored is ignored for its kind and
    // not because the step is inactive.
    p.UpdateStateManuel(1);
    // First the right panel in the wrong direction, then the right direction with the wrong panel.
    // Each differs from the expected broadcast in one respect, so both parts of the match are
    // tested apart.
    raise(!c.open, c.panel);
    raise(c.open, c.panel == UIPanelEnum::Shop ? UIPanelEnum::Deck : UIPanelEnum::Shop);
    EXPECT_EQ(p.TutorialData().activeStateIndex, 1) << "another broadcast";
    raise(c.open, c.panel);
    EXPECT_EQ(p.TutorialData().activeStateIndex, 2);
    // The hub is shared by the cases, so this listener is removed before the next one is set up.
    engine::GameObject::DestroyImmediate(go);
  }
}

TEST_F(TutorialStateTest, AHubListenerDisabledOnceStaysDeafWhileAButtonListenerHearsAgain) {
  using namespace Global::Tutorial;
  InVillage::InVillageBuildingsUpgradeAction upgrades;
  TutorialDataProvider& p = Provider({0, 1, 2, 3}, 0);
  TutorialObject* step0 = Object(p, 0);
  auto* build = engine::GameObject::Create("Build")->AddComponent<TutorialObjectListenerFinishBarracksBuild>();
  build->tutorialObject = step0;
  build->Construct(&upgrades);
  // The two wrong broadcasts each miss by one value: the right category with 1, then another
  // category with 0.
  upgrades.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 1);
  upgrades.OnBuildingBuildEndAction.Invoke(BuildingCategory::Resources, 0);
  EXPECT_EQ(p.TutorialData().activeStateIndex, 0) << "only a barracks (Army 0) counts";
  upgrades.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);
  EXPECT_EQ(p.TutorialData().activeStateIndex, 1);

  // Puts step 0 back as the active one. Without this the next broadcast would change nothing even
  // if the listener still heard it.
  p.UpdateStateManuel(0);
  build->setEnabled(false);
  build->setEnabled(true);
  upgrades.OnBuildingBuildEndAction.Invoke(BuildingCategory::Army, 0);
  EXPECT_EQ(p.TutorialData().activeStateIndex, 0) << "disabled once, deaf for good";

  auto* buttonObject = engine::GameObject::Create("Button");
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  // The object is inactive while the listener is added and its fields are filled in, so its first
  // enabling at SetActive(true) already finds the button.
  buttonObject->SetActive(false);
  auto* click = buttonObject->AddComponent<TutorialObjectButtonListener>();
  click->tutorialObject = step0;
  click->button = button;
  buttonObject->SetActive(true);
  // The same off and on as for the hub listener above, but here the click is heard, and the
  // position moves from 0 to 1.
  click->setEnabled(false);
  click->setEnabled(true);
  button->onClick.Invoke();
  EXPECT_EQ(p.TutorialData().activeStateIndex, 1) << "a button listener subscribes each time it is enabled";
  click->setEnabled(false);
  button->onClick.Invoke();
  EXPECT_EQ(p.TutorialData().activeStateIndex, 1);
}

}  // namespace
