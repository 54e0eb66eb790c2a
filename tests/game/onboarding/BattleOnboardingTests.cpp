// The battle's onboarding on a hand-built bar: it waits for the first soldier
// button, puts the spotlight on it, passes a step for every soldier sent and
// removes its panel when the tutorial or the battle ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialManagementWarZone.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/OnboardingWidgets.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using Global::Data::BarracksSoldier;
using Global::Tutorial::TutorialDataProvider;
using Global::Tutorial::TutorialManagementWarZone;
using Global::Tutorial::TutorialOverlay;

// Each test calls Start with a saved record, which builds the data, an empty bar, a panel and the
// manager, and then drives the manager by stepping frames, raising the soldier click event or
// setting the game state. The outcome is read from the provider's record, the overlay and the weak
// reference to the panel. Start may run several times in one test: it replaces the pointers each
// time, so PanelGone speaks of the latest panel.
class BattleOnboardingTest : public SteppedAppTest {
 protected:
  // Eight steps at `record`; the tutorial switch as given.
  TutorialManagementWarZone* Start(const std::string& record, bool tutorial = true) {
    provider = engine::AssetDatabase::Current().Create<TutorialDataProvider>();
    // The step ids run from 0 to 7, so a record at 7 stands on the last step, while 8 and 12 name
    // no step at all.
    for (int i = 0; i < 8; ++i) provider->tutorialStates.push_back({i, ""});
    provider->LoadDataJson(record);
    auto* settings = engine::AssetDatabase::Current().Create<Global::Data::GameTestSettings>();
    settings->SetTutorial(tutorial);
    auto* data = engine::GameObject::Create("Data")->AddComponent<Global::Data::GameDataContainer>();
    data->gameTestSettings = settings;
    bar = engine::ui::CreateUIObject("DeployBar");
    panel = Scenes::MakeOnboardingPanel();
    watched = panel;
    engine::GameObject* holder = engine::ui::CreateUIObject("Manager", panel->transform());
    // The holder stays inactive until the fields are set and Construct has run, so the manager is
    // complete by the time its object becomes active.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<TutorialManagementWarZone>();
    manager->tutorialDataProvider = provider;
    manager->mainPanel = panel;
    manager->soldiersContent = bar->transform()->AsRect();
    manager->size = {100, 120};
    manager->Construct(&soldiers, &finish, data);
    holder->SetActive(true);
    return manager;
  }
  // A soldier button: five children, the picture (the mask) at index 4.
  engine::ui::RectTransform* AddSoldierButton() {
    engine::GameObject* button = engine::ui::CreateUIObject("SoldierSpawnArea", bar->transform());
    button->transform()->AsRect()->setSizeDelta({96, 112});
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* child = engine::ui::CreateUIObject("Part" + std::to_string(i), button->transform());
      if (i == 4) child->AddComponent<engine::ui::Image>()->sprite = Global::Tutorial::SoftCircleMask();
    }
    return button->transform()->AsRect();
  }
  // Watched weakly: a removed panel may be freed before it is asked about.
  bool PanelGone() const { return !watched.usable(); }

  TutorialDataProvider* provider = nullptr;
  WarZone::WarZoneSoldierInputActionManager soldiers;
  WarZone::WarZoneFinishController finish;
  engine::GameObject* bar = nullptr;
  engine::GameObject* panel = nullptr;
  engine::WeakRef<engine::GameObject> watched;
};

TEST_F(BattleOnboardingTest, TheSpotlightWaitsForTheFirstSoldierButtonAndEachSoldierSentPassesAStep) {
  Start(R"({"tutorialFinished":false,"activeStateIndex":6})");
  // Half a second passes with an empty bar. The overlay has to exist by then, but it must still be
  // closed.
  for (int i = 0; i < 5; ++i) app.Step(0.1f);
  TutorialOverlay* overlay = TutorialOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->isOpen()) << "an empty bar has nothing to show";
  engine::ui::RectTransform* first = AddSoldierButton();
  // The second button makes the target check below meaningful: with two to choose from, the
  // spotlight has to pick the first.
  AddSoldierButton();
  app.Step(0.1f);
  app.Step(0.1f);
  EXPECT_TRUE(overlay->isOpen());
  EXPECT_EQ(overlay->target(), first);

  // The record starts at 6, so this send moves it to 7, still a valid step, and the panel stays.
  // The next send moves it to 8, past the last of the eight steps, which marks the tutorial
  // finished.
  soldiers.OnClickSoldierButton().Invoke(BarracksSoldier::Archer);
  EXPECT_EQ(provider->TutorialData().activeStateIndex, 7) << "any kind, any step";
  EXPECT_FALSE(PanelGone());
  soldiers.OnClickSoldierButton().Invoke(BarracksSoldier::Barbarian);
  EXPECT_EQ(provider->GetDataJson(), R"({"tutorialFinished":true,"activeStateIndex":8})");
  EXPECT_TRUE(PanelGone()) << "the tutorial's end removes the panel";
}

TEST_F(BattleOnboardingTest, ThePanelGoesAtTheBattleEndAndAtOnceWhenThereIsNoStepToShow) {
  Start(R"({"tutorialFinished":false,"activeStateIndex":7})");
  app.Step(0.1f);
  EXPECT_FALSE(PanelGone());
  // Step 7 can still be shown, so the panel outlives the frame above and it is the victory that
  // removes it.
  finish.SetGameState(WarZone::WarGameState::Victory);
  EXPECT_TRUE(PanelGone());

  // The second record is not marked finished, but its index 12 lies beyond steps 0 to 7, so it
  // must be treated like a finished one.
  for (const char* record :
       {R"({"tutorialFinished":true,"activeStateIndex":8})", R"({"tutorialFinished":false,"activeStateIndex":12})"}) {
    SCOPED_TRACE(record);
    Start(record);
    app.Step(0.1f);
    EXPECT_TRUE(PanelGone());
  }
  // No frame is stepped after this call: the panel must already be gone when Start returns.
  Start(R"({"tutorialFinished":false,"activeStateIndex":7})", false);
  EXPECT_TRUE(PanelGone()) << "the switch off removes it at injection";
}

}  // namespace
