// The whole onboarding in the real game, headless, driven by the pointer
// alone: a clean start is welcomed, led through the Shop, the barracks and
// its build, the Deck and a first battle; quits at each point resume where
// the player stands and still play to the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/DataPaths.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Global::Tutorial::TutorialDataProvider;
using Global::Tutorial::TutorialOverlay;

constexpr const char* kFinished = R"({"tutorialFinished":true,"activeStateIndex":8})";

engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root->gameObject();
  for (size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  return nullptr;
}

class OnboardingScenarioTest : public VillageSceneFixture {
 public:  // the quit table's rows play through these
  OnboardingScenarioTest() { tutorial = true; }
  using VillageSceneFixture::Frames;
  using VillageSceneFixture::Seconds;

  TutorialDataProvider* Provider() const {
    return engine::Resources::Load<TutorialDataProvider>(Global::Data::DataPaths::TutorialDataProviderPath);
  }
  int State() const { return Provider()->TutorialData().activeStateIndex; }
  static engine::Scene* War() { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone); }

  // The live object of that name on the scene's onboarding panel.
  static engine::GameObject* OnPanel(engine::Scene* scene, const std::string& name) {
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (root->name() == "OnboardingCanvas" && !root->IsDestroyRequested())
        if (engine::GameObject* found = FindNamed(root->transform(), name))
          if (!found->IsDestroyRequested()) return found;
    return nullptr;
  }
  static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  // The bubble's text while it shows, "" otherwise.
  static std::string Bubble(engine::Scene* scene) {
    engine::GameObject* bubble = OnPanel(scene, "Bubble");
    if (!Shown(bubble)) return "";
    return bubble->GetComponentInChildren<engine::ui::Text>(true)->text;
  }
  static int VisualIndex(const char* scene) {
    return engine::PlayerPrefs::GetInt(std::string(scene) + "StateIndex", 0);
  }

  static engine::Vector2 Centre(engine::Transform* t) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(t)->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static engine::Vector2 Centre(engine::Component* c) { return Centre(c->transform()); }
  void ClickAt(engine::Vector2 at) {
    Press(at);
    Release(at);
    Frames(3);
  }
  // A click at the middle of the spotlight's hole.
  void ClickHole() {
    TutorialOverlay* overlay = TutorialOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isOpen());
    ASSERT_NE(overlay->target(), nullptr);
    ClickAt(Centre(overlay->target()));
  }
  std::string HoleName() const {
    TutorialOverlay* overlay = TutorialOverlay::Instance();
    return overlay && overlay->isOpen() && overlay->target() ? overlay->target()->gameObject()->name() : "";
  }
  // A tap that reaches nothing: the middle of the screen, where no hole is.
  static engine::Vector2 Empty() {
    return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
  }

  bool ToBattle() {
    if (!StepUntil([] { return War() != nullptr; }, 15)) return false;
    auto* versus = Service<WarZone::VSPanelManager>();
    return StepUntil([&] { return !versus->IsShown(); }, 15);
  }
  WarZone::SoldierSpawnAreaController* FirstDeployButton() const {
    for (auto* area : War()->FindObjectsOfType<WarZone::SoldierSpawnAreaController>())
      if (area->SoldierButton() && area->SoldierButton()->gameObject()->activeInHierarchy()) return area;
    return nullptr;
  }
  // The battle's step: the first soldier sent through its hole.
  void SendFirstSoldier() {
    ASSERT_TRUE(StepUntil([&] { return TutorialOverlay::Instance() && HoleName() != "" && FirstDeployButton(); }, 10));
    WarZone::SoldierSpawnAreaController* area = FirstDeployButton();
    ASSERT_TRUE(StepUntil([&] { return area->Production() && area->Production()->ProduceAmount() > 0; }, 10));
    ClickAt(Centre(area->SoldierButton()));
  }

  // Plays on from wherever the player stands: the hole's target when one
  // shows, a tap for a waiting bubble, time for a build.
  void PlayToEnd() {
    for (int i = 0; i < 120 && Provider()->GetDataJson() != kFinished; ++i) {
      if (War()) {
        ASSERT_NO_FATAL_FAILURE(SendFirstSoldier());
        Frames(5);
        continue;
      }
      if (Shown(OnPanel(Village(), "Storyteller"))) {
        ClickAt(Empty());
        continue;
      }
      TutorialOverlay* overlay = TutorialOverlay::Instance();
      if (overlay && overlay->isShown() && overlay->target() && overlay->target()->gameObject()->activeInHierarchy()) {
        const int before = State();
        ClickHole();
        if (before == 6) {
          ASSERT_TRUE(ToBattle());
        }
        if (State() == before) Seconds(1);  // a locked card, say
        continue;
      }
      Seconds(1);
    }
    EXPECT_EQ(Provider()->GetDataJson(), kFinished);
    EXPECT_EQ(ReadText(File("TutorialData")), kFinished);
  }

  // Quits, and starts again from the same data folder.
  void Restart() {
    ASSERT_TRUE(Quit());
    EndApplication();
    NewApplication();
    StartVillage(false);
  }
};

TEST_F(OnboardingScenarioTest, ACleanStartIsLedThroughTheVillageAndAFirstBattle) {
  StartVillage();
  auto* settings = Village()->FindObjectOfType<Scenes::VillageSettingsPanel>(true);
  auto* shop = Village()->FindObjectOfType<Scenes::VillageShopPanel>(true);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(shop, nullptr);

  // The welcome: the storyteller holds every touch, the hole's too.
  EXPECT_EQ(HoleName(), "ShopButton");
  EXPECT_TRUE(Shown(OnPanel(Village(), "Storyteller")));
  EXPECT_NE(Bubble(Village()).find("Welcome"), std::string::npos) << Bubble(Village());
  ClickHole();
  EXPECT_FALSE(shop->IsOpen()) << "the welcome's tap stays with the storyteller";
  EXPECT_FALSE(Shown(OnPanel(Village(), "Storyteller")));
  EXPECT_NE(Bubble(Village()).find("open the Shop"), std::string::npos) << Bubble(Village());

  // Outside the hole nothing is reached; inside, the Shop opens under a pointer.
  ClickAt(Centre(settings->settingsButton));
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_EQ(State(), 0);
  EXPECT_TRUE(Shown(OnPanel(Village(), "Pointer")));
  ClickHole();
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(HoleName(), "BarracksBuildButton");
  EXPECT_NE(Bubble(Village()).find("Shop sells"), std::string::npos) << Bubble(Village());

  // A tap in the Shop, then the barracks card; then accept where it stands.
  ClickAt(Empty());
  EXPECT_TRUE(shop->IsOpen()) << "the tap outside the hole picks nothing";
  EXPECT_EQ(State(), 1);
  ClickHole();
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(State(), 2);
  Frames(10);
  EXPECT_NE(Bubble(Village()).find("accept"), std::string::npos) << Bubble(Village());
  EXPECT_TRUE(Shown(OnPanel(Village(), "Pointer"))) << "the arrow on accept";
  ClickHole();
  Frames(10);
  EXPECT_EQ(State(), 2) << "the build is waited for";
  EXPECT_NE(Bubble(Village()).find("being built"), std::string::npos) << Bubble(Village());
  EXPECT_EQ(VisualIndex(Scenes::SceneNames::Village), 5);

  Seconds(31);
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(HoleName(), "DeckButton");
  EXPECT_NE(Bubble(Village()).find("ready"), std::string::npos) << Bubble(Village());
  ClickHole();  // also the closing word's tap
  EXPECT_EQ(State(), 4);
  EXPECT_EQ(Bubble(Village()), "") << "the closing word is gone";
  EXPECT_FALSE(Shown(OnPanel(Village(), "Pointer")));
  EXPECT_EQ(VisualIndex(Scenes::SceneNames::Village), 7);
  ClickHole();  // Barbarian
  EXPECT_EQ(State(), 5);
  ClickHole();  // the Deck's close
  EXPECT_EQ(State(), 6);
  ClickHole();  // Battle
  EXPECT_EQ(State(), 7);
  ASSERT_TRUE(ToBattle());

  // The battle: a bubble and the pointer on Barbarian, the first soldier ends it.
  ASSERT_TRUE(StepUntil([&] { return HoleName() != ""; }, 10));
  EXPECT_NE(Bubble(War()).find("Barbarian"), std::string::npos) << Bubble(War());
  EXPECT_TRUE(Shown(OnPanel(War(), "Pointer")));
  SendFirstSoldier();
  Frames(5);
  EXPECT_EQ(Provider()->GetDataJson(), kFinished);
  EXPECT_EQ(ReadText(File("TutorialData")), kFinished);
  EXPECT_EQ(OnPanel(War(), "OnboardingPanel"), nullptr) << "the finished onboarding removes its panel";
}

TEST_F(OnboardingScenarioTest, EachQuitResumesWhereThePlayerStandsAndPlaysToTheEnd) {
  struct Row {
    const char* quit;
    // Plays from a clean start to the quit point.
    std::function<void(OnboardingScenarioTest&)> play;
    int landsOn;
    bool barracksStepsSkipped;
  } rows[] = {
      {"Shop open",
       [](OnboardingScenarioTest& t) {
         t.ClickAt(t.Empty());
         t.ClickHole();
       },
       0, false},
      {"5 s after accept",
       [](OnboardingScenarioTest& t) {
         t.ClickAt(t.Empty());
         t.ClickHole();
         t.ClickHole();
         t.Frames(10);
         t.ClickHole();
         t.Seconds(5);
       },
       4, true},
      {"20 s after accept",
       [](OnboardingScenarioTest& t) {
         t.ClickAt(t.Empty());
         t.ClickHole();
         t.ClickHole();
         t.Frames(10);
         t.ClickHole();
         t.Seconds(20);
       },
       4, false},
      {"after Barbarian",
       [](OnboardingScenarioTest& t) {
         t.ClickAt(t.Empty());
         t.ClickHole();
         t.ClickHole();
         t.Frames(10);
         t.ClickHole();
         t.Seconds(31);
         t.ClickHole();
         t.ClickHole();
       },
       6, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.quit);
    StartVillage();
    row.play(*this);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(State(), row.landsOn);
    if (row.barracksStepsSkipped) {
      Frames(10);
      EXPECT_EQ(VisualIndex(Scenes::SceneNames::Village), 6) << "past the barracks' steps";
      EXPECT_NE(Bubble(Village()).find("ready"), std::string::npos) << Bubble(Village());
      EXPECT_FALSE(Shown(OnPanel(Village(), "Pointer")));
    }
    PlayToEnd();
    ASSERT_TRUE(Quit());
    EndApplication();
    NewApplication();  // the next row's clean start
  }
}

TEST_F(OnboardingScenarioTest, AQuitInBattleSpotlightsTheSoldierInTheNextBattle) {
  StartVillage();
  ClickAt(Empty());
  ClickHole();  // the Shop
  ClickHole();  // the barracks card
  Frames(10);
  ClickHole();  // accept
  Seconds(31);
  for (int i = 0; i < 4; ++i) ClickHole();  // the Deck, Barbarian, close, Battle
  ASSERT_EQ(State(), 7);
  ASSERT_TRUE(ToBattle());
  ASSERT_TRUE(StepUntil([&] { return HoleName() != ""; }, 10));
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(OnPanel(Village(), "OnboardingPanel"), nullptr) << "nothing is left to show in the village";
  EXPECT_EQ(State(), 7);
  engine::GameObject* battleButton = nullptr;
  for (engine::GameObject* root : Village()->GetRootGameObjects())
    if (!battleButton) battleButton = FindNamed(root->transform(), "BattleButton");
  ASSERT_NE(battleButton, nullptr);
  ClickAt(Centre(battleButton->transform()));
  ASSERT_TRUE(ToBattle());
  ASSERT_TRUE(StepUntil([&] { return HoleName() != ""; }, 10)) << "the spotlight is on the first soldier";
  EXPECT_TRUE(Shown(OnPanel(War(), "Pointer")));
  SendFirstSoldier();
  Frames(5);
  EXPECT_EQ(ReadText(File("TutorialData")), kFinished);
}

}  // namespace
