// The laboratory in the real window (Xvfb in CI), by the mouse: from a save
// with a laboratory, a barracks and 1000 elixir, a click on the laboratory
// and on the bar's research button opens the laboratory panel, and a click on
// the Barbarian item opens the information panel in its upgrade form; every
// text both draw fits its rect and stands out from what is behind it. Skips
// when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UILaboratorySoldier.h"
#include "game/interface/UISoldierInfoPanelController.h"
#include "tests/support/SaveEdits.h"

using namespace apptest;
using app::Options;
using app::Runner;

namespace {

// Both the saved cell and, at height 0, the world point the script projects to the screen for its
// click, so the building and the click can't drift apart.
constexpr int kLaboratoryX = 33, kLaboratoryZ = 39;

}  // namespace

// Two runs share one player folder: the first leaves a save to edit, the second plays it. In the
// second, the script is called again and again with the running game, pushes mouse events at set
// times and reads the outcome a little later; the checks on texts and pictures wait until the run
// has ended.
TEST(LaboratoryWindowTest, TheLaboratoryAndInformationPanelsOpenByMouseAndRead) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  const std::filesystem::path player = dir.path() / "player";
  std::ostringstream err;
  // A first run writes the save, which then gets the army buildings.
  ASSERT_EQ(RunWindowGame(WindowOptions(player, 3.0, true), {}, err), 0) << err.str();
  {
    engine::Json map = engine::Json::parse(ReadTextFile(player / "BuildingMapData.json"));
    test::AddBarracks(map, 1);
    // Starting from an existing entry gives the laboratory the fields a saved building has; only
    // the type, ids and position are then replaced.
    engine::Json laboratory = map["content"].back();
    laboratory["building"] = "Laboratory";
    laboratory["commonContent"]["buildingId"] = 32;
    laboratory["commonContent"]["uniqueId"] = 101;
    laboratory["commonContent"]["positionX"] = kLaboratoryX;
    laboratory["commonContent"]["positionZ"] = kLaboratoryZ;
    map["content"].push_back(laboratory);
    WriteTextFile(player / "BuildingMapData.json", map.dump());
    engine::Json currency = engine::Json::parse(ReadTextFile(player / "CurrencyData.json"));
    currency["elixir"] = 1000;
    WriteTextFile(player / "CurrencyData.json", currency.dump());
  }

  Options o = WindowOptions(player, 5.5, false);
  constexpr int kShots = 2;
  const char* names[kShots] = {"laboratory", "information"};
  // Each shot falls between a click's result and the next click: the laboratory at 4.2 after the
  // button press of 3.6 and before the item press of 4.4, the information at 5.0 after that press.
  // The times must rise, because the script takes the shots in order.
  const double shotAt[kShots] = {4.2, 5.0};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  bool laboratoryShown = false, upgradeForm = false;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    // Stored before the early return below, so a moment that passes while the village is not yet
    // loaded is gone and does not fire late.
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    // Waits until the previous call had already reached the shot's time, so the texts are read one
    // call after that frame. The small margin absorbs rounding when the frame times add up to just
    // under 4.2.
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    // True in the one call where time crosses the moment: with last 3.19 and t 3.205, at(3.2)
    // holds, and in the next call last is already past it.
    auto at = [&](double when) { return last < when && t >= when; };
    // Has to be called on both crossings, since the button goes down at the given time and up 0.04
    // s later. Should one long frame cross both, the down is still pushed first.
    auto press = [&](double when, Vector2 point) {
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, point, Screen::height());
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, point, Screen::height());
    };
    // The centre is worked out afresh in each call, so a component that moves is hit where it is
    // now. A null component is skipped, and its transform must be a RectTransform for the cast.
    auto click = [&](double when, engine::Component* c) {
      if (c) press(when, static_cast<ui::RectTransform*>(c->transform())->ScreenRect().center());
    };
    auto* panel = village->FindObjectOfType<InGameUI::UILaboratoryPanelManager>(true);
    auto* info = village->FindObjectOfType<InGameUI::UISoldierInfoPanelController>(true);
    // Lets through the two moments press acts on, 3.2 and 3.2 + 0.04; with the first alone the
    // button would never be released.
    if (at(3.2) || at(3.24)) {
      const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
          {static_cast<float>(kLaboratoryX), 0.0f, static_cast<float>(kLaboratoryZ)});
      press(3.2, {p.x, p.y});
    }
    click(3.6, village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->laboratoryButton);
    // Read 0.36 s after the release at 3.64, which gives the panel time to open, and before the
    // first shot.
    if (at(4.0)) laboratoryShown = panel && panel->panel->activeInHierarchy();
    InGameUI::UILaboratorySoldier* barbarian = nullptr;
    // The item is picked by its soldier type rather than by its place in the list, so the order of
    // the items does not matter.
    for (auto* item : village->FindObjectsOfType<InGameUI::UILaboratorySoldier>(true))
      if (item->BarracksSoldierType() == Global::Data::BarracksSoldier::Barbarian) barbarian = item;
    click(4.4, barbarian ? barbarian->button : nullptr);
    // An open panel is not enough here: it must also be in its upgrade form.
    if (at(4.8)) upgradeForm = info && info->panel->activeInHierarchy() && info->ShowsUpgradeForm();
  };
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err);
  // The pointer is of use only while the run lasts.
  running = nullptr;
  ASSERT_EQ(exitCode, 0) << err.str();
  // With fewer captures the remaining shots would hold no texts to judge, so the test stops here.
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(laboratoryShown) << "the bar's research button opens the laboratory panel";
  EXPECT_TRUE(Drawn(shots[0], "Laboratory"));
  EXPECT_TRUE(Drawn(shots[0], "420"));
  EXPECT_TRUE(Drawn(shots[0], "Soldier Is Not Enabled.") || Drawn(shots[0], "Locked"));
  EXPECT_TRUE(upgradeForm) << "the Barbarian item opens the information panel's upgrade form";
  EXPECT_TRUE(Drawn(shots[1], "45 +5")) << "the gain drawn in its colour, without the mark-up";
  EXPECT_TRUE(Drawn(shots[1], "Research"));
}
