// The army camp panel in the real window (Xvfb in CI), opened with the mouse:
// a save with an army camp, a barracks and a laboratory beside the starter
// village, and three Barbarians and an Archer housed and announced as the
// training does; a click on the camp, then on the action bar's "Army", opens
// the panel with the units and the army size; "Edit Army" shows the edit's
// buttons. The badges over the army buildings are drawn before it opens. Every text the frames
// draw fits its rect and stands out from what is behind it. Skips when no
// display can be opened.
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
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/platform/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"
#include "tests/support/SaveEdits.h"

using namespace apptest;
using app::Options;
using app::Runner;
using Soldier = Global::Data::BarracksSoldier;

TEST(ArmyCampWindowTest, TheArmyCampPanelOpensFromTheCampWithTheMouseAndReads) {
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
  const Vector2Int campCell{33, 38};
  test::AddBuilding(map, "ArmyCamp", 31, 101, campCell.x, campCell.y);
  test::AddBuilding(map, "Barracks", 30, 102, 28, 28);
  test::AddBuilding(map, "Laboratory", 32, 103, 43, 32);
  WriteTextFile(mapFile, map.dump());

  o.cleanStart = false;
  o.seconds = 6;
  constexpr int kShots = 3;
  const char* names[kShots] = {"army-badges", "army-camp", "army-edit"};
  const double shotAt[kShots] = {3.45, 4.2, 5.2};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  bool opened = false, editing = false;
  auto script = [&](Runner* running) {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    auto at = [&](double when) { return last < when && t >= when; };
    auto press = [&](double when, Vector2 point) {
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, point, Screen::height());
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, point, Screen::height());
    };
    auto click = [&](double when, engine::ui::Button* button) {
      if (button) press(when, static_cast<ui::RectTransform*>(button->transform())->ScreenRect().center());
    };
    if (at(3.0)) {
      auto* hub = village->container()->TryResolve<InVillage::UIArmyActionManager>();
      auto* camps = village->container()->TryResolve<InVillage::VillageArmyCampProvider>();
      if (!hub || !camps) return;
      for (auto kind : {Soldier::Barbarian, Soldier::Barbarian, Soldier::Archer, Soldier::Barbarian}) {
        InVillage::UIBarracksSoldierCreateData unit;
        unit.barracksSoldier = kind;
        unit.capacity = 1;
        InVillage::Buildings::VillageArmyCamp* camp = nullptr;
        camps->GetSuitableCamp(unit.capacity, camp);
        hub->OnSoldierCreateDone.Invoke(unit);
      }
    }
    if (Camera* camera = Camera::main()) {
      const Vector3 p = camera->WorldToScreenPoint({static_cast<float>(campCell.x), 0, static_cast<float>(campCell.y)});
      press(3.2, {p.x, p.y});
    }
    auto* bar = village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
    click(3.6, bar ? bar->armyButton : nullptr);
    auto* panel = village->FindObjectOfType<InGameUI::UIArmyCampPanelController>(true);
    if (!panel) return;
    if (at(4.0)) opened = panel->VisualController().IsOpen();
    click(4.5, panel->VisualController().editArmyButton);
    if (at(5.0)) editing = panel->VisualController().IsEditing();
  };
  ASSERT_EQ(RunWindowGame(o, script, err), 0) << err.str();
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  // The laboratory is free; the barracks tells whether the camps are full.
  EXPECT_TRUE(Drawn(shots[0], "Research"));
  EXPECT_TRUE(Drawn(shots[0], "Full") || Drawn(shots[0], "Train"));
  EXPECT_TRUE(Drawn(shots[0], "Army")) << "the camp's action bar offers its panel";
  EXPECT_TRUE(opened) << "the camp's Army entry opens the panel";
  EXPECT_TRUE(Drawn(shots[1], "Army Camp"));
  EXPECT_TRUE(Drawn(shots[1], "4/20")) << "the army size of the four housed units";
  EXPECT_TRUE(Drawn(shots[1], "Barbarian"));
  EXPECT_TRUE(Drawn(shots[1], "3"));
  EXPECT_TRUE(Drawn(shots[1], "Archer"));
  EXPECT_TRUE(Drawn(shots[1], "Edit Army"));
  EXPECT_FALSE(Drawn(shots[1], "Remove"));
  EXPECT_TRUE(editing) << "Edit Army switches to the edit";
  EXPECT_TRUE(Drawn(shots[2], "Save"));
  EXPECT_TRUE(Drawn(shots[2], "Cancel"));
  EXPECT_TRUE(Drawn(shots[2], "Remove"));
  EXPECT_FALSE(Drawn(shots[2], "Edit Army"));
}
