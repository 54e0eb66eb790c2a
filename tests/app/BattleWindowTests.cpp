// The battle in the real window (Xvfb in CI), played with the mouse: a save
// with a barracks and a deck of one, the village's battle button, then the
// deploy button once it holds a charge; a player soldier appears beside the
// player's hall and walks off toward the opponent. Every text the battle's
// frames draw fits its rect and stands out from what is behind it. Skips
// when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "PinLibraries.h"
#include "WindowShots.h"
#include "app/FrameDrawer.h"
#include "app/GameInstall.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/platform/Json.h"
#include "engine/platform/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/opponent/FakeData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/interface/UIBattleButton.h"
#include "game/scenes/warzone/WarZoneScene.h"
#include "tests/support/SaveEdits.h"

using namespace apptest;
using app::GameHooks;
using app::Options;
using app::Runner;

namespace {

// The interface run: the battle button at 3.2 s, the battle open about 1.1 s
// later with both versus sides in, the versus panel moving out 1 s after
// that and gone about 0.4 s later.
constexpr double kInterfaceRunSeconds = 7.5;
constexpr double kVersusShotAt = 4.9;
constexpr double kProfileShotAt = 7;

// The texts the versus panel drew over the battle: from its player's title
// on (the battle's own, under it, are read in the battle's shot).
Shot VersusTexts(const Shot& shot) {
  Shot over;
  auto first = std::find_if(shot.texts.begin(), shot.texts.end(), [](const auto& t) { return t.text == "You"; });
  over.texts.assign(first, shot.texts.end());
  return over;
}

}  // namespace

TEST(BattleWindowTest, TheDeployButtonSendsASoldierThatWalksOff) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 3;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  o.seed = 11;
  std::ostringstream err;
  ASSERT_EQ(RunWindowGame(o, nullptr, err), 0) << err.str();
  // A level-1 barracks beside the starter village and a deck of one.
  const std::filesystem::path mapFile = *o.dataDir / "BuildingMapData.json";
  engine::Json map = engine::Json::parse(ReadTextFile(mapFile));
  test::AddBarracks(map, 1);
  WriteTextFile(mapFile, map.dump());
  const std::filesystem::path deckFile = *o.dataDir / "SoldierDeckData.json";
  engine::Json deck = engine::Json::parse(ReadTextFile(deckFile));
  deck["soldiers"] = engine::Json::parse("[0]");
  WriteTextFile(deckFile, deck.dump());

  o.cleanStart = false;
  o.seconds = 13;
  constexpr int kShots = 2;
  const char* names[kShots] = {"battle", "deployed"};
  // The first charge comes about 3 s after the battle opens (about 6 s in).
  const double shotAt[kShots] = {10.0, 12.5};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  std::optional<double> pressedAt;
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  std::optional<engine::Vector3> spawnedAt, laterAt;
  bool charged = false;
  auto script = [&](Runner* running) {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    if (!running || !running->window()) return;
    auto click = [&](double when, engine::ui::Button* button) {
      if (button) ClickAt(last, t, when, CentreOf(button), Screen::height());
    };
    if (Scene* village = SceneManager::GetSceneByName("02_Village"))
      click(3.2, village->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
    Scene* war = SceneManager::GetSceneByName("03_Warzone");
    if (!war) return;
    WarZone::SoldierSpawnAreaController* area = war->FindObjectOfType<WarZone::SoldierSpawnAreaController>();
    if (!area || !area->Production()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    // The press comes with the first charge.
    if (!charged && area->Production()->ProduceAmount() > 0) {
      charged = true;
      pressedAt = t + 0.1;
    }
    if (pressedAt) click(*pressedAt, area->SoldierButton());
    for (auto* soldier : war->FindObjectsOfType<WarZone::WarZoneSoldier>())
      if (soldier->OwnType() == WarZone::TargetOwnType::User) {
        if (!spawnedAt) spawnedAt = soldier->transform()->position();
        laterAt = soldier->transform()->position();
      }
  };
  ASSERT_EQ(RunWindowGame(o, script, err), 0) << err.str();
  ASSERT_TRUE(charged) << "the deploy button never held a charge";
  ASSERT_LT(*pressedAt, shotAt[0]) << "the charge came later than the pictures expect";
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(Drawn(shots[0], "Barbarian")) << "the bar's button names its soldier";
  EXPECT_TRUE(Drawn(shots[0], "Your rank"));
  ASSERT_TRUE(spawnedAt.has_value()) << "the press sent no soldier";
  const engine::Vector3 spawn = Scenes::WarZoneLayout::kUserSpawn;
  EXPECT_NEAR(spawnedAt->x, spawn.x, 0.5f);
  EXPECT_NEAR(spawnedAt->z, spawn.z, 0.5f);
  EXPECT_GT(engine::Vector3::Distance(*laterAt, *spawnedAt), 2.0f) << "the soldier walked off";
}

// The way into a battle with the mouse: a save with a barracks and a deck of
// three, the battle button clicked, the versus panel with both sides once the
// battle has made its opponent, then the battle with the opponent's profile
// and flag at the top and the preparation panel gone.
TEST(BattleWindowTest, TheBattleButtonBringsTheVersusPanelThenTheOpponentsProfile) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 3;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  o.seed = 11;
  std::ostringstream err;
  ASSERT_EQ(RunWindowGame(o, nullptr, err), 0) << err.str();
  const std::filesystem::path mapFile = *o.dataDir / "BuildingMapData.json";
  engine::Json map = engine::Json::parse(ReadTextFile(mapFile));
  test::AddBarracks(map, 3);
  WriteTextFile(mapFile, map.dump());
  const std::filesystem::path deckFile = *o.dataDir / "SoldierDeckData.json";
  engine::Json deck = engine::Json::parse(ReadTextFile(deckFile));
  deck["soldiers"] = engine::Json::parse("[0, 1, 2]");
  WriteTextFile(deckFile, deck.dump());

  o.cleanStart = false;
  o.seconds = kInterfaceRunSeconds;
  const char* names[2] = {"versus", "profile"};
  const double shotAt[2] = {kVersusShotAt, kProfileShotAt};
  for (int i = 0; i < 2; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[2];
  bool versusShownAt[2] = {false, false};
  int captured = 0;
  double previous = -1;
  std::optional<double> battleAt, versusGoneAt;
  WarZone::FakeData opponent;
  auto script = [&](Runner* running) {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    if (!running || !running->window()) return;
    auto* versus = engine::Application::Current().projectContainer().TryResolve<WarZone::VSPanelManager>();
    // The frame drawn last is the one the screenshot read.
    if (captured < 2 && last + 1e-6 >= shotAt[captured]) {
      versusShownAt[captured] = versus && versus->IsShown();
      shots[captured++].texts = running->window()->drawer().texts();
    }
    if (Scene* village = SceneManager::GetSceneByName("02_Village")) {
      engine::ui::Button* button = village->FindObjectOfType<InGameUI::UIBattleButton>(true)->button;
      const Rect r = static_cast<ui::RectTransform*>(button->transform())->ScreenRect();
      if (last < 3.2 && t >= 3.2) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), Screen::height());
      if (last < 3.24 && t >= 3.24) PushMouse(SDL_MOUSEBUTTONUP, r.center(), Screen::height());
    }
    Scene* war = SceneManager::GetSceneByName("03_Warzone");
    if (!war) return;
    if (!battleAt) {
      battleAt = t;
      if (auto* generator = war->FindObjectOfType<WarZone::FakeDataGenerator>()) opponent = generator->fakeData;
    }
    if (!versusGoneAt && versus && !versus->IsShown()) versusGoneAt = t;
  };
  ASSERT_EQ(RunWindowGame(o, script, err), 0) << err.str();
  ASSERT_TRUE(battleAt.has_value()) << "the battle never opened";
  ASSERT_TRUE(versusGoneAt.has_value()) << "the versus panel never left";
  ASSERT_EQ(captured, 2);
  ASSERT_LT(*battleAt, kVersusShotAt) << "the battle opened later than the pictures expect";
  ASSERT_GT(*versusGoneAt, kVersusShotAt) << "the versus panel left before its picture";
  ASSERT_LT(*versusGoneAt, kProfileShotAt);
  ExpectInterfaceReadable(dir.path() / "versus.png", VersusTexts(shots[0]));
  ExpectInterfaceReadable(dir.path() / "profile.png", shots[1]);
  ASSERT_FALSE(opponent.profile.name.empty());
  EXPECT_TRUE(versusShownAt[0]);
  EXPECT_TRUE(Drawn(shots[0], "You"));
  EXPECT_TRUE(Drawn(shots[0], opponent.profile.name)) << "the opponent's side is in";
  EXPECT_TRUE(Drawn(shots[0], std::to_string(opponent.rank)));
  EXPECT_TRUE(Drawn(shots[0], "Giant")) << "the player's third cell";
  EXPECT_FALSE(versusShownAt[1]);
  EXPECT_TRUE(Drawn(shots[1], opponent.profile.name)) << "the profile names the opponent";
  EXPECT_FALSE(Drawn(shots[1], "Next")) << "the start signal hid the preparation panel";
  EXPECT_FALSE(Drawn(shots[1], "Raid loot"));
  EXPECT_FALSE(Drawn(shots[1], "Victory"));
}
