// A first run in the real window (Xvfb in CI): the screen is dimmed but for
// the hole over the Shop button while the storyteller's welcome bubble reads
// clearly; the welcome's tap, a click outside the hole that reaches nothing,
// and one inside that opens the Shop. Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/FrameDrawer.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataPaths.h"
#include "game/interface/services/UIWidgets.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "game/scenes/village/VillageShopPanel.h"

using namespace apptest;
using app::Options;
using app::Runner;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Gives -1 when the tutorial data can't be loaded, which matches neither of the steps the test
// expects, 0 and 1.
int ActiveStep() {
  auto* provider = engine::Resources::Load<Global::Tutorial::TutorialDataProvider>(
      Global::Data::DataPaths::TutorialDataProviderPath);
  return provider ? provider->TutorialData().activeStateIndex : -1;
}

}  // namespace

// Three clicks tell the cases apart: on the Shop while the welcome is up, on the Settings button
// outside the hole, and on the Shop again. The script notes panels and tutorial step between them,
// and the expectations are checked after the run.
TEST(OnboardingWindowTest, TheWelcomeShowsTheShopsHoleAndOnlyAClickInItOpensTheShop) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  const auto shot = dir.path() / "welcome.png";
  // A click takes 0.08 s, and its result is read 0.1 s before the next one: the tap of 3.6 is over
  // at 3.68 and judged at 4.1, the outside click at 4.7, the inside one at 5.4. The run's 5.8 s
  // must stay beyond the last of these.
  constexpr double kShotAt = 3.4, kTap = 3.6, kOutside = 4.2, kInside = 4.8, kEnd = 5.4;
  Options o;
  o.fast = true;
  o.seconds = 5.8;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  o.screenshots = {{shot, kShotAt}};

  Shot welcome;
  bool captured = false;
  Rect shopRect{}, settingsRect{};
  bool holeOnShop = false, welcomeEndsWithoutShop = false, outsideDoesNothing = false, insideOpens = false;
  // Start at -1 so that a step never read can't pass for step 0.
  int stepAfterOutside = -1, stepAfterInside = -1;
  double previous = -1;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    auto at = [&](double when) { return last < when && t >= when; };
    // Moves the pointer there first, then presses and releases, 0.04 s apart. It must be called in
    // later frames too, with the same time, for the press and release to follow.
    auto click = [&](double when, Vector2 where) {
      if (at(when)) PushMouse(SDL_MOUSEMOTION, where, kHeight);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONDOWN, where, kHeight);
      if (at(when + 0.08)) PushMouse(SDL_MOUSEBUTTONUP, where, kHeight);
    };
    auto* shop = village->FindObjectOfType<Scenes::VillageShopPanel>(true);
    auto* settings = village->FindObjectOfType<Scenes::VillageSettingsPanel>(true);
    if (!shop || !settings) return;
    // Runs once, a call after the frame of the shot. The button rects are kept from this moment,
    // so the later clicks go to fixed points even if the interface changes.
    if (!captured && last + 1e-6 >= kShotAt) {
      welcome.texts = running->window()->drawer().texts();
      captured = true;
      auto* overlay = Global::Tutorial::TutorialOverlay::Instance();
      // Compared by game object, because the overlay's target and the shop's button may be
      // different components of the same object.
      holeOnShop = overlay && overlay->isShown() && overlay->target() &&
                   overlay->target()->gameObject() == shop->shopButton->gameObject();
      shopRect = static_cast<ui::RectTransform*>(shop->shopButton->transform())->ScreenRect();
      settingsRect = static_cast<ui::RectTransform*>(settings->settingsButton->transform())->ScreenRect();
    }
    // Until the capture at 3.4 the rects are still empty, and a click would go to the wrong place.
    if (!captured) return;
    click(kTap, shopRect.center());  // the storyteller takes it
    // Step 0 still being active shows that the tap ended only the welcome and did not count as
    // opening the Shop.
    if (at(kOutside - 0.1)) welcomeEndsWithoutShop = !shop->IsOpen() && ActiveStep() == 0;
    // The Settings button makes a telling outside point: if the click got through the dimming, its
    // panel would open and show it.
    click(kOutside, settingsRect.center());
    if (at(kInside - 0.1)) {
      outsideDoesNothing = !settings->IsOpen() && !shop->IsOpen();
      stepAfterOutside = ActiveStep();
    }
    // The same point as the welcome's tap, so the different outcome comes from the welcome being
    // over and not from where the click lands.
    click(kInside, shopRect.center());
    if (at(kEnd)) {
      insideOpens = shop->IsOpen();
      stepAfterInside = ActiveStep();
    }
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err, true);
  running = nullptr;
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_TRUE(captured);
  EXPECT_TRUE(holeOnShop);
  EXPECT_TRUE(welcomeEndsWithoutShop) << "the welcome's tap, even on the Shop, opens nothing";
  EXPECT_TRUE(outsideDoesNothing);
  EXPECT_EQ(stepAfterOutside, 0);
  EXPECT_TRUE(insideOpens);
  EXPECT_EQ(stepAfterInside, 1);

  // The welcome bubble and the storyteller's name are drawn and read clearly;
  // the pointer waits for the welcome to end.
  const std::string bubble = "Welcome, chief! This valley is yours to build.\nTap anywhere to begin.";
  EXPECT_TRUE(Drawn(welcome, bubble));
  EXPECT_TRUE(Drawn(welcome, "Guide"));
  // Only the bubble and the name are judged for reading; the other texts collected from the frame
  // are left out.
  Shot guide;
  for (const auto& text : welcome.texts)
    if (text.text == bubble || text.text == "Guide") guide.texts.push_back(text);
  ExpectInterfaceReadable(shot, guide);

  // The loaded surface belongs to the test and is freed at the end, after the last pixel is read.
  SDL_Surface* png = IMG_Load(shot.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // The Shop button shows clear in its hole; away from it the village is dimmed.
  const Rgb button = ToRgb(InGameUI::kPanelButton);
  // Beside its label, clear of the hole's soft rim.
  const Rgb inHole =
      EnginePixel(png, static_cast<int>(shopRect.x + shopRect.width * 0.15f), static_cast<int>(shopRect.center().y));
  // Compared with a share of the button's own colour rather than a fixed value: for a button of
  // luminance 0.5, the pixel must be brighter than 0.3.
  EXPECT_GT(Luminance(inHole), Luminance(button) * 0.6f) << "the hole is open over the button";
  // A point near the left edge at half the height, (40, 360), stands for the dimmed surroundings.
  const Rgb corner = EnginePixel(png, 40, kHeight / 2);
  EXPECT_LT(Luminance(corner), 0.1f) << "the village around the hole is dimmed";
  SDL_FreeSurface(png);
}
