// The build menu in the real window (Xvfb in CI), used with the mouse: the
// Shop button opens it on Army, the Defence tab shows the defences and the
// wall, every text it draws fits its rect and stands out from what is behind
// it in the picture, and a click on the cannon starts its placement and
// closes the Shop. Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "AppFixture.h"
#include "WindowShots.h"
#include "PinLibraries.h"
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
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UIBuildingsBarButton.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UIPanelActivateControllerBase.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/input/VillageBuildingsInputFilter.h"

using namespace apptest;
using app::GameHooks;
using app::Options;
using app::Runner;

namespace {

// Returns the first component of type T in the scene for which the predicate holds, hidden ones
// included, or null when none does. Hidden ones matter because the test also asks about menu
// entries that are not showing. Calls below that use the result at once rely on the component
// existing from the moment the village is found.
template <class T, class Pred>
T* Find(Scene* village, Pred pred) {
  for (T* c : village->FindObjectsOfType<T>(true))
    if (pred(c)) return c;
  return nullptr;
}

}  // namespace

// A script runs on each callback of the game loop, clicks at set times on the unscaled clock and
// stores what it sees in locals. The expectations come after the run, from those locals, the
// pictures and the save file.
TEST(BuildMenuWindowTest, TheShopsBuildMenuIsReadableAndTheCannonIsPlacedFromItWithTheMouse) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 7.5;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr int kShots = 4;
  const char* names[kShots] = {"shop-army", "shop-defence", "placing", "placed"};
  // Each time pairs with the name at the same index and falls between two clicks: 3.6 lies between
  // the Shop click at 3.2 and the tab click at 3.8. Keep them ascending, since shots are taken in
  // order, and below the 7.5 s run length.
  const double shotAt[kShots] = {3.6, 4.3, 5.1, 7.0};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});

  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  bool placing = false, shopClosed = false, armyFirst = false;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    // Updated before the early return below, so a moment that passes while the village is not
    // there yet is dropped instead of firing late.
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    // Waits until the previous call's time has reached the shot time: with calls at 3.59, 3.61 and
    // 3.63, the 3.6 shot's texts are copied at 3.63. The small term absorbs rounding.
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    // True for exactly one call per moment: with last 3.49 and t 3.51, 3.5 fires now, and in the
    // next call last is already past it.
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::ui::Button* button) {
      if (button) ClickAt(last, t, when, CentreOf(button), Screen::height());
    };
    auto kind = [&](int id) {
      return Find<InGameUI::UINewBuildButtonManager>(
          village, [id](auto* b) { return b->button && b->TypeData() && b->TypeData()->id == id; });
    };
    auto* shop = Find<InGameUI::UIPanelActivateControllerBase>(
        village, [](auto* p) { return p->panelType == InVillage::UIPanelEnum::Shop; });
    click(3.2, Find<InGameUI::UIOpenPanelButton>(village, [](auto* b) {
                 return b->panelType == InVillage::UIPanelEnum::Shop;
               })->button);
    // Both halves are needed: the first entry showing proves the menu is open, the cannon (id 10)
    // hidden proves the Defence entries are not mixed in.
    if (at(3.5))
      armyFirst = kind(30)->gameObject()->activeInHierarchy() && !kind(10)->gameObject()->activeInHierarchy();
    click(3.8, Find<InGameUI::UIBuildingsBarButton>(village, [](auto* b) {
                 return b->Category() == Global::Data::BuildingCategory::Defence;
               })->button);
    click(4.6, kind(10)->button);
    // Looked at after the cannon's click at 4.6 and before the accept at 5.4, while the building
    // is still waiting for its place. A missing panel or filter leaves the flags false, so the
    // expectations fail.
    if (at(5.0)) {
      shopClosed = shop && !shop->IsShown();
      auto* filter = village->container()->TryResolve<InVillage::VillageBuildingsInputFilter>();
      const auto* building = filter ? filter->BuildProcessingBuilding() : nullptr;
      placing = building && building->TypeData && building->TypeData->id == 10;
    }
    // The placement's accept pays the cannon; the HUD counts down to what is left.
    click(5.4, [&]() -> engine::ui::Button* {
      // This lookup runs in every call, not just at 5.4. Until a placement shows its accept button
      // it yields null, which click ignores.
      auto* buttons = Find<InGameUI::UIBuildButtonsManager>(
          village, [](auto* b) { return b->acceptButton && b->acceptButton->gameObject()->activeInHierarchy(); });
      return buttons ? buttons->acceptButton : nullptr;
    }());
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err);
  running = nullptr;
  ASSERT_EQ(exitCode, 0) << err.str();
  // With fewer shots captured, the later entries would hold no texts to check against their
  // pictures.
  ASSERT_EQ(captured, kShots);

  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(armyFirst) << "the menu opens on Army";
  EXPECT_TRUE(Drawn(shots[0], "Barracks"));
  EXPECT_TRUE(Drawn(shots[0], "Builder Hut"));
  EXPECT_TRUE(Drawn(shots[1], "Cannon"));
  EXPECT_TRUE(Drawn(shots[1], "Wall"));
  // The army entry must be gone, which shows that the tab replaces the list and does not add to
  // it.
  EXPECT_FALSE(Drawn(shots[1], "Barracks"));
  EXPECT_TRUE(shopClosed) << "the cannon's click closes the Shop";
  EXPECT_TRUE(placing) << "and starts the cannon's placement";
  EXPECT_TRUE(Drawn(shots[2], "Cannon_L1")) << "the cannon waits for its place";
  // The shot at 7.0 comes 1.6 s after the accept, which leaves the gold counter time to reach its
  // final value.
  EXPECT_TRUE(Drawn(shots[3], "200")) << "the HUD shows the gold left after the cannon's 300";
  const engine::Json saved = engine::Json::parse(ReadTextFile(dir.path() / "player" / "CurrencyData.json"));
  EXPECT_EQ(saved["gold"], 200) << "and the save agrees";
}
