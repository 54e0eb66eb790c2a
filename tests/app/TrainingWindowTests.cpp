// Barracks training in the real window (Xvfb in CI), with the mouse: a save
// with a barracks and an army camp beside the starter village; the barracks
// is clicked, then its bar's barracks button, then the Barbarian twice. The
// queue shows one row of 2, the army "2/20" and at most 40 s in all, and the
// saved village holds the two queued Barbarians. The pictures of the bar,
// the panel and the queue are looked at with the texts their frames drew.
// Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "PinLibraries.h"
#include "WindowShots.h"
#include "app/FrameDrawer.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/UIBarackCreatePanelController.h"
#include "game/interface/UIBarackSoldier.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "tests/support/SaveEdits.h"

using namespace apptest;
using app::Options;
using app::Runner;

namespace {

// Plays the game twice on one data folder: a clean run writes the starter save, the test adds two
// buildings to its JSON, and a second run loads that and is driven by a timed mouse script. The
// script is called again and again during the run and compares the time with the previous call's,
// so each action fires once. It copies the panel's texts into locals, which are checked after the
// run along with the screenshots and the saved file.
constexpr int kBarracksX = 33, kBarracksZ = 22;

}  // namespace

TEST(TrainingWindowTest, TwoBarbariansQueuedWithTheMouseShowAndAreSaved) {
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
  std::ostringstream err;
  ASSERT_EQ(RunWindowGame(o, nullptr, err), 0) << err.str();
  const std::filesystem::path mapFile = *o.dataDir / "BuildingMapData.json";
  engine::Json map = engine::Json::parse(ReadTextFile(mapFile));
  test::AddBuilding(map, "Barracks", 30, 100, kBarracksX, kBarracksZ);
  test::AddBuilding(map, "ArmyCamp", 31, 101, 41, 20);
  WriteTextFile(mapFile, map.dump());

  // Another clean start would discard the buildings just added to the save.
  o.cleanStart = false;
  o.seconds = 6;
  constexpr int kShots = 3;
  const char* names[kShots] = {"bar", "panel", "queue"};
  // Each picture falls between two actions: the bar after the click at 3.0, the panel after 3.5,
  // and the queue after the clicks at 4.0 and 4.3.
  const double shotAt[kShots] = {3.4, 3.9, 4.8};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  std::string rows, army, total;
  int totalSeconds = -1;
  auto script = [&](Runner* running) {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    // Updated before the early return, so a moment that passes while the village is not ready is
    // skipped rather than fired late.
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!running || !running->window() || !village || !Camera::main()) return;
    // The drawer still holds the texts of the frame before, so they are taken once that frame's
    // time had reached the shot's. The small margin absorbs rounding, and at most one shot is
    // taken per call.
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    const int size = Screen::height();
    // True just in the call whose time first reaches the moment: with calls at 2.98 and 3.01,
    // at(3.0) holds in the second alone.
    auto at = [&](double when) { return last < when && t >= when; };
    auto clickAt = [&](double when, Vector2 p) {
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, p, size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, p, size);
    };
    // The button's centre is worked out anew in each call, so press and release follow it if it
    // moves; a null button is not clicked.
    auto click = [&](double when, engine::ui::Button* button) {
      if (button) clickAt(when, static_cast<ui::RectTransform*>(button->transform())->ScreenRect().center());
    };
    // The building's map cell is used directly as world x and z on the ground.
    const Vector3 barracks =
        Camera::main()->WorldToScreenPoint({static_cast<float>(kBarracksX), 0, static_cast<float>(kBarracksZ)});
    clickAt(3.0, {barracks.x, barracks.y});
    click(3.5, village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->barracksButton);
    InGameUI::UIBarackSoldier* barbarian = nullptr;
    for (auto* b : village->FindObjectsOfType<InGameUI::UIBarackSoldier>(true))
      if (b->BarracksSoldier() == Global::Data::BarracksSoldier::Barbarian) barbarian = b;
    click(4.0, barbarian ? barbarian->soldierButton : nullptr);
    click(4.3, barbarian ? barbarian->soldierButton : nullptr);
    // The last release is due at 4.34, so both clicks are in by now. Each row ends in a semicolon,
    // so two separate rows would read "1;1;" instead of "2;".
    if (at(4.7)) {
      auto* queue = village->FindObjectOfType<InGameUI::UIBarackCreatePanelController>(true);
      rows.clear();
      for (auto* e : queue->Entries()) rows += e->countText->text + ";";
      army = queue->capacityText->text;
      total = queue->totalCreateTimeText->text;
      totalSeconds = queue->TotalTime();
    }
  };
  ASSERT_EQ(RunWindowGame(o, script, err), 0) << err.str();
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(Drawn(shots[0], "Train")) << "the bar offers the barracks";
  EXPECT_TRUE(Drawn(shots[1], "Barbarian"));
  EXPECT_TRUE(Drawn(shots[1], "Barracks"));
  EXPECT_TRUE(Drawn(shots[2], "2")) << "the queue's row of two";
  EXPECT_TRUE(Drawn(shots[2], "2/20"));
  EXPECT_EQ(rows, "2;");
  EXPECT_EQ(army, "2/20");
  EXPECT_GT(totalSeconds, 0);
  EXPECT_LE(totalSeconds, 40);
  // Comparing as text works because the fixed-width minutes and seconds sort like the times:
  // "00:38" comes before "00:40", "01:05" after.
  EXPECT_LE(total, "00:40");
  const engine::Json saved = engine::Json::parse(ReadTextFile(mapFile));
  // The save lists one entry per queued soldier, not one entry with a count.
  EXPECT_EQ(saved["armyContent"]["soldiersContent"],
            engine::Json::parse(R"([{"havingSoldierUniqueID":0},{"havingSoldierUniqueID":0}])"));
}
