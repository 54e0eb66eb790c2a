// Where a returning player resumes, in the real village: each row saves a
// village (a barracks whose construction began some seconds before the
// village starts, or none; a deck; the tutorial's record), restarts and
// reads the active step, the barracks, the Deck page and the writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Assets.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "engine/ui/Button.h"
#include "game/village/buildings/UIBuildProcessManager.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/SaveEdits.h"

namespace {

using Global::Tutorial::TutorialDataProvider;

// The key under which the building map finds the barracks record that these tests add.
constexpr int kBarracks = 30;

// Builds a save by running the village once, editing its files and starting again. The results are
// then read from the live scene, the data providers and the files on disk.
class ResumeTest : public VillageSceneFixture {
 protected:
  // Switches the tutorial on before a village starts. A test that wants it off changes this before
  // its first start.
  ResumeTest() { tutorial = true; }

  TutorialDataProvider* Provider() const {
    return engine::Resources::Load<TutorialDataProvider>(Global::Data::DataPaths::TutorialDataProviderPath);
  }
  // Null means no live panel. Objects whose destruction is requested are skipped, because they can
  // still be listed in the scene although they are on their way out.
  engine::GameObject* Panel() const {
    for (engine::GameObject* root : Village()->GetRootGameObjects())
      if (root->name() == "OnboardingCanvas" && !root->IsDestroyRequested())
        for (size_t i = 0; i < root->transform()->childCount(); ++i) {
          engine::GameObject* child = root->transform()->GetChild(i)->gameObject();
          if (child->name() == "OnboardingPanel" && !child->IsDestroyRequested()) return child;
        }
    return nullptr;
  }
  bool DeckOpen() const {
    // The panel's state in the hierarchy counts, so a deck page under an inactive parent is not
    // open.
    auto* deck = Village()->FindObjectOfType<InGameUI::UISoldierDeckManager>(true);
    return deck && deck->panel && deck->panel->activeInHierarchy();
  }

  // Rows fill this by position, so the order of the first four fields is part of their meaning.
  struct Saved {
    bool barracks = false;
    // Seconds between the barracks' build date and the village's start;
    // none: the date as written.
    std::optional<double> builtSecondsAgo;
    std::string buildDate;
    bool deck = false;
    // The record of a tutorial at its first step. Rows that leave it out must find their step from
    // the village itself.
    std::string tutorial = R"({"tutorialFinished":false,"activeStateIndex":0})";
  };

  // A first start, then a restart on `saved`; counts the tutorial's writes
  // from the village's load on.
  void Resume(const Saved& saved) {
    // The first run creates the files edited below. It is ended before they are changed, so the
    // restart has to read the edited ones.
    StartVillage();
    ASSERT_TRUE(Quit());
    EndApplication();
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    if (saved.barracks) {
      test::AddBarracks(map, 1);
      // The barracks was appended just above, so the last entry is the one to date.
      map["content"].back()["commonContent"]["buildDate"] = saved.buildDate;
    }
    WriteText(File("BuildingMapData"), map.dump());
    WriteText(File("SoldierDeckData"), saved.deck ? R"({"soldiers":[0]})" : R"({"soldiers":[]})");
    WriteText(File("TutorialData"), saved.tutorial);
    NewApplication();
    writes = 0;
    // Subscribed before the start, because the tutorial writes during it. Working at scene load
    // also measures the build date from that moment, so time spent on the restart does not add to
    // the seconds asked for.
    listeners.push_back(engine::SceneManager::sceneLoaded().Add([this, saved](engine::Scene& scene, auto) {
      // Other scenes may load on the way and must not add a second counter.
      if (scene.name() != Scenes::SceneNames::Village) return;
      listeners.push_back(Provider()->OnDataUpdated().Add([this] { ++writes; }));
      Global::Data::BuildingContentPtr record;
      if (saved.builtSecondsAgo && Map().GetBuildingData(kBarracks, record))
        record->commonContent.buildDate =
            engine::DateTime::Now().AddSeconds(-*saved.builtSecondsAgo).ToInvariantString();
    }));
    StartVillage(false);
  }
  Global::Data::BuildingDynamicDataProvider& Map() const {
    return *engine::Resources::Load<Global::Data::BuildingDynamicDataProvider>(
        Global::Data::DataPaths::BuildingDynamicDataProviderPath);
  }
  // A missing record gives its own text, because an empty date means that the construction is
  // over.
  std::string BarracksDate() const {
    Global::Data::BuildingContentPtr record;
    return Map().GetBuildingData(kBarracks, record) ? record->commonContent.buildDate : "no barracks";
  }

  int writes = 0;
};

TEST_F(ResumeTest, AFirstStartBeginsAtTheShopWithOneWrite) {
  writes = 0;
  // The counter must be in place when the village loads, since a listener added after StartVillage
  // would miss the single write expected here.
  listeners.push_back(engine::SceneManager::sceneLoaded().Add([this](engine::Scene& scene, auto) {
    if (scene.name() == Scenes::SceneNames::Village)
      listeners.push_back(Provider()->OnDataUpdated().Add([this] { ++writes; }));
  }));
  StartVillage();
  EXPECT_EQ(Provider()->TutorialData().activeStateIndex, 0);
  EXPECT_EQ(writes, 1);
  EXPECT_NE(Panel(), nullptr);
  EXPECT_EQ(ReadText(File("TutorialData")), R"({"tutorialFinished":false,"activeStateIndex":0})");
  Global::Tutorial::TutorialOverlay* overlay = Global::Tutorial::TutorialOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isShown());
  ASSERT_NE(overlay->target(), nullptr);
  EXPECT_EQ(overlay->target()->gameObject()->name(), "ShopButton");
}

// The first steps as placed in the village: only a click in the hole counts.
TEST_F(ResumeTest, TheShopStepTakesAClickInItsHoleOnlyAndHandsTheSpotlightToTheBarracksCard) {
  StartVillage();
  Global::Tutorial::TutorialOverlay* overlay = Global::Tutorial::TutorialOverlay::Instance();
  ASSERT_NE(overlay, nullptr);
  auto* settings = Village()->FindObjectOfType<Scenes::VillageSettingsPanel>(true);
  ASSERT_NE(settings, nullptr);
  // The middle of the object's rectangle on screen, so the press lands on it whatever the layout.
  auto centre = [](engine::GameObject* go) {
    const engine::Rect r = go->transform()->AsRect()->ScreenRect();
    return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
  };
  // The settings button lies outside the hole and would open its panel if the click got through.
  // Its staying closed shows that the overlay took the click.
  const engine::Vector2 outside = centre(settings->settingsButton->gameObject());
  Press(outside);
  Release(outside);
  Frames(5);
  EXPECT_FALSE(settings->IsOpen()) << "the overlay caught the click";
  EXPECT_EQ(Provider()->TutorialData().activeStateIndex, 0);

  // Taken from the overlay's current target before the press, since the step that follows points
  // the overlay at another object.
  const engine::Vector2 shop = centre(overlay->target()->gameObject());
  Press(shop);
  Release(shop);
  Frames(5);
  // One click in the hole moves the record from 0 to 1, and the file already holds the new step
  // without a quit.
  EXPECT_EQ(Provider()->TutorialData().activeStateIndex, 1);
  EXPECT_EQ(ReadText(File("TutorialData")), R"({"tutorialFinished":false,"activeStateIndex":1})");
  ASSERT_NE(overlay->target(), nullptr);
  EXPECT_EQ(overlay->target()->gameObject()->name(), "BarracksBuildButton");
}

TEST_F(ResumeTest, WithTheSwitchOffTheVillageHasNoOnboardingAndWritesNothing) {
  tutorial = false;  // from the restart on
  Saved saved;
  // With the tutorial on, a barracks and an empty deck would resume at the deck step and write
  // once. The same save shows here that the switch stops both.
  saved.barracks = true;
  Resume(saved);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(DeckOpen()) << "an empty deck stays closed";
  EXPECT_EQ(Global::Tutorial::TutorialOverlay::Instance(), nullptr);
}

// The deck decides the step: empty resumes at 4 with the page open, set resumes at 6 with it
// closed. A running construction is finished on resuming at 4 but left running at 6, which is why
// the 5 s row ends built while the 10 s row keeps its date.
TEST_F(ResumeTest, ABarracksResumesAtTheDeckOrAtTheBattleButton) {
  struct Row {
    const char* name;
    Saved saved;
    int index;
    bool built;  // the construction is over after the start
    bool deckOpen;
  } rows[] = {
      {"5 s, empty deck", {true, 5.0, "", false}, 4, true, true},
      {"10 s, deck set", {true, 10.0, "", true}, 6, false, false},
      {"empty date, deck set", {true, std::nullopt, "", true}, 6, true, false},
  };
  for (const Row& row : rows) {
    // Names the row in each failure, as all rows share the same checks.
    SCOPED_TRACE(row.name);
    Resume(row.saved);
    EXPECT_EQ(Provider()->TutorialData().activeStateIndex, row.index);
    // An empty build date stands for a finished construction, and the date is printed when the two
    // disagree.
    EXPECT_EQ(BarracksDate().empty(), row.built) << BarracksDate();
    EXPECT_EQ(DeckOpen(), row.deckOpen);
    // Saving the step found takes one write, although the saved record started at 0.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadText(File("TutorialData")),
              R"({"tutorialFinished":false,"activeStateIndex":)" + std::to_string(row.index) + "}");
    EXPECT_NE(Panel(), nullptr);
    // Ends this row's run and leaves a new application for the next row's first start.
    ASSERT_TRUE(Quit());
    EndApplication();
    NewApplication();
  }
}

TEST_F(ResumeTest, PastTheVillageStepsThePanelGoesAndNothingIsWritten) {
  // Two records beyond the village's steps and one marked finished. In each case the file must
  // keep its exact text, so resuming does not pull the index back to a step that the barracks
  // would suggest.
  for (const char* record :
       {R"({"tutorialFinished":false,"activeStateIndex":7})", R"({"tutorialFinished":false,"activeStateIndex":12})",
        R"({"tutorialFinished":true,"activeStateIndex":8})"}) {
    SCOPED_TRACE(record);
    Saved saved;
    saved.barracks = true;
    saved.tutorial = record;
    Resume(saved);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(ReadText(File("TutorialData")), record);
    ASSERT_TRUE(Quit());
    EndApplication();
    NewApplication();
  }
}

TEST_F(ResumeTest, ABuildDateThatDoesNotParseIsNoConstructionWithALine) {
  Saved saved;
  saved.barracks = true;
  // No seconds are given, so the text reaches the village as written and is not replaced by a real
  // date at load.
  saved.buildDate = "not a date";
  Resume(saved);
  EXPECT_TRUE(console.Contains("build date \"not a date\"")) << "a line names the date";
  EXPECT_EQ(BarracksDate(), "not a date") << "nothing was finished";
  // The barracks still counts as standing: with an empty deck the tutorial resumes at step 4 and
  // opens the page, just as with a date that parses.
  EXPECT_EQ(Provider()->TutorialData().activeStateIndex, 4);
  EXPECT_TRUE(DeckOpen());
}

}  // namespace
