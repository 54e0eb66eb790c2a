// The spotlight overlay in the real window (Xvfb in CI): the screen is dimmed
// but for a soft hole over a button, a click outside the hole reaches nothing
// and one inside presses the button. Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/Runner.h"
#include "app/SpotlightOverlay.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "game/onboarding/spotlight/TutorialOverlay.h"
#include "tests/support/TempFolder.h"

using namespace apptest;
using app::Options;
using app::Runner;
using Global::Tutorial::TutorialOverlay;

namespace {

// Runs a small scene in a real window, lays the tutorial overlay over it and checks clicks and
// pixels, then tests the hole's alpha values without a window. BuildSpotlightScene stacks a
// full-screen backdrop button, the shop button and, on a canvas above both, the overlay. FrameHook
// counts updates and hands the number to the test's script, which sets the mask and clicks first
// outside and then inside the hole. The click counts and the screenshot are checked once Run has
// returned.
constexpr int kWidth = 320, kHeight = 240;
// The button, centred at (160, 120); the hole is as big.
const Rect kShop{120, 100, 80, 40};
const Color kShopColor{1, 0.6f, 0.1f, 1};

struct Counts {
  int outside = 0;
  int inside = 0;
};

// Frames count from 1. The libraries are pinned before the script's first call, and an unset
// onFrame is skipped because calling an empty std::function throws.
struct FrameHook : MonoBehaviour {
  std::function<void(int)> onFrame;
  int frames = 0;
  void Update() override {
    if (++frames == 1) PinLoadedLibraries();
    if (onFrame) onFrame(frames);
  }
};

// Returns the button.
ui::RectTransform* BuildSpotlightScene(Counts& counts, std::vector<Subscription>& listeners) {
  GameObject* village = ui::CreateUIObject("Village");
  village->AddComponent<ui::Canvas>();
  GameObject* backdrop = MakeBox(village, {0, 0, kWidth, kHeight}, "Backdrop");
  backdrop->AddComponent<ui::Image>()->color = Color::white();
  // The Subscription goes into the caller's vector so that it outlives this function. The handler
  // holds counts by reference, so counts must outlive the scene.
  listeners.push_back(backdrop->AddComponent<ui::Button>()->onClick.Add([&counts] { ++counts.outside; }));
  GameObject* shop = MakeBox(village, kShop, "Shop");
  RT(shop)->setPivot({0.5f, 0.5f});
  // With the pivot in the middle the position names the centre, 120 + 80 / 2 = 160 and 100 + 40 /
  // 2 = 120, so the box still covers kShop.
  RT(shop)->setAnchoredPosition({kShop.x + kShop.width / 2, kShop.y + kShop.height / 2});
  shop->AddComponent<ui::Image>()->color = kShopColor;
  listeners.push_back(shop->AddComponent<ui::Button>()->onClick.Add([&counts] { ++counts.inside; }));

  GameObject* top = ui::CreateUIObject("Onboarding");
  auto* canvas = top->AddComponent<ui::Canvas>();
  // Puts the overlay above the village canvas, so it covers both buttons and meets the pointer
  // first.
  canvas->sortingOrder = 100;
  GameObject* imageObject = ui::CreateUIObject("Overlay", top->transform());
  RT(imageObject)->setAnchorMin({0, 0});
  RT(imageObject)->setAnchorMax({1, 1});
  RT(imageObject)->setSizeDelta({0, 0});
  auto* image = imageObject->AddComponent<ui::RawImage>();
  GameObject* arrow = ui::CreateUIObject("Arrow", top->transform());
  auto* overlay = GameObject::Create("TutorialOverlay")->AddComponent<TutorialOverlay>();
  overlay->overlayImage = image;
  overlay->arrow = RT(arrow);
  overlay->rootCanvas = canvas;
  return RT(shop);
}

class SpotlightWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why = NoDisplayReason();
    if (!why.empty())
      GTEST_SKIP() << "no display for the window test (" << why << "); ./test.sh runs it under xvfb-run";
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    Application::ClearBeforeFirstSceneLoad();
  }
  std::ostringstream out, err;
};

}  // namespace

TEST_F(SpotlightWindowTest, TheHoleShowsItsButtonAndOnlyItTakesTheClick) {
  TempDir dir;
  const auto shot = dir.path() / "spotlight.png";
  Options o;
  o.fast = true;
  o.seconds = 0.5;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  o.screenshots = {{shot, 0.3}};
  // The results and listeners are declared before the runner, so they are destroyed after it and
  // the scene can keep references to them.
  Counts counts;
  std::vector<Subscription> listeners;
  // -1 cannot pass for a count, so the check after the run fails if frame 25 is not reached.
  int holeBuilds = -1;
  Runner runner(o, out, err);
  Runner* running = &runner;
  runner.SetInstaller([&](const app::GameHooks&) {
    SceneManager::Register("01_SpotlightTest", 0, [&](Scene&) {
      ui::RectTransform* shop = BuildSpotlightScene(counts, listeners);
      // shop is a local of the scene callback, gone by the time frames run, so it is copied; the
      // references are to locals of the test body, which is still inside Run.
      GameObject::Create("Probe")->AddComponent<FrameHook>()->onFrame = [&, shop](int frame) {
        TutorialOverlay* overlay = TutorialOverlay::Instance();
        switch (frame) {
          case 2:
            overlay->SetMaskItems(shop, Global::Tutorial::SoftCircleMask(), {kShop.width, kShop.height}, {0, 0}, true);
            break;
          case 4:  // outside the hole, on the backdrop
            PushMouse(SDL_MOUSEMOTION, {20, 20}, kHeight);
            break;
          case 5:
            PushMouse(SDL_MOUSEBUTTONDOWN, {20, 20}, kHeight);
            break;
          case 6:
            PushMouse(SDL_MOUSEBUTTONUP, {20, 20}, kHeight);
            break;
          case 8:  // the hole's centre
            PushMouse(SDL_MOUSEMOTION, {160, 120}, kHeight);
            break;
          case 9:
            PushMouse(SDL_MOUSEBUTTONDOWN, {160, 120}, kHeight);
            break;
          case 10:
            PushMouse(SDL_MOUSEBUTTONUP, {160, 120}, kHeight);
            break;
          case 25:
            // This is 15 frames after the last release, so a hole rebuilt in each frame would show
            // a count well above 1.
            if (const app::Window* window = running->window()) holeBuilds = window->drawer().spotlight().holeBuilds();
            break;
        }
      };
    });
  });
  ASSERT_EQ(runner.Run(), 0) << err.str();
  EXPECT_EQ(counts.outside, 0) << "the overlay catches a click outside its hole";
  EXPECT_EQ(counts.inside, 1) << "a click in the hole reaches the button";
  EXPECT_EQ(holeBuilds, 1) << "the hole's picture is made once while nothing changes";

  SDL_Surface* png = IMG_Load(shot.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // 0.75 black over white away from the hole, over the button at its corner.
  EXPECT_TRUE(Near(EnginePixel(png, 20, 20), {64, 64, 64}, 4));
  EXPECT_TRUE(Near(EnginePixel(png, 300, 220), {64, 64, 64}, 4));
  const Rgb shopColor = ToRgb(kShopColor);
  EXPECT_TRUE(Near(EnginePixel(png, 160, 120), shopColor)) << "the hole's centre is clear";
  // A dimming of 0.75 leaves a quarter of each channel: red goes from 255 to 63.
  const Rgb dimmedShop{shopColor.r / 4, shopColor.g / 4, shopColor.b / 4};
  EXPECT_TRUE(Near(EnginePixel(png, 121, 101), dimmedShop, 4)) << "the mask's corner is closed";
  // Between the clear centre and the dimmed rim the edge is soft.
  const Rgb rim = EnginePixel(png, 160, 137);
  // The rim pixel is 3 below the button's top edge at y = 140, so its red must lie between the
  // dimmed 63 and the clear 255.
  EXPECT_LT(rim.r, shopColor.r);
  EXPECT_GT(rim.r, dimmedShop.r);
  SDL_FreeSurface(png);
}

TEST(SpotlightHoleTest, ClearAtOrAboveTheCutoffWithAFeatheredEdge) {
  using app::SpotlightHoleAlpha;
  const float a = 0.8f;
  // Alphas are stored row by row, so in a hole 20 wide (10, 5) is element 110. A value of 0 is
  // clear and a is fully dimmed.
  auto pixel = [](const std::vector<float>& alpha, int width, int x, int y) {
    return alpha[static_cast<size_t>(y * width + x)];
  };
  // No mask: the rectangle is open, dimmed only towards its edge.
  std::vector<float> rect = SpotlightHoleAlpha(nullptr, 20, 10, 0.95f, 4, a);
  ASSERT_EQ(rect.size(), 200u);
  // Distance is taken from the pixel's centre: x = 0 is 0.5 in, giving 0.8 * 0.875 = 0.7, and x =
  // 2 is 2.5 in, giving 0.3. Row 5 is 4.5 from the nearer long edge, beyond the feather of 4, so
  // the left edge alone counts.
  EXPECT_FLOAT_EQ(pixel(rect, 20, 0, 5), a * (1 - 0.5f / 4)) << "half a pixel from the edge";
  EXPECT_FLOAT_EQ(pixel(rect, 20, 2, 5), a * (1 - 2.5f / 4));
  EXPECT_FLOAT_EQ(pixel(rect, 20, 10, 5), 0) << "more than the feather inside: clear";
  std::vector<float> sharp = SpotlightHoleAlpha(nullptr, 20, 10, 0.95f, 0, a);
  EXPECT_FLOAT_EQ(pixel(sharp, 20, 0, 0), 0) << "no feather: a sharp edge";

  // A mask: closed where below the cutoff, open at or above it.
  engine::render::Texture mask(3, 3);
  mask.SetPixel(1, 1, Color(1, 1, 1, 0.5f));
  struct Case {
    float cutoff;
    float centre;
  } cases[] = {{0.5f, 0}, {0.51f, a}};
  // The centre's alpha of 0.5 reaches a cutoff of 0.5 and is open, but falls short of 0.51 and is
  // dimmed in full.
  for (const Case& c : cases) {
    std::vector<float> hole = SpotlightHoleAlpha(&mask, 31, 31, c.cutoff, 0, a);
    // Pixel 15 of 31 has its centre at 15.5 / 31, the exact middle of the mask, while pixel 0
    // falls on a corner.
    EXPECT_FLOAT_EQ(pixel(hole, 31, 15, 15), c.centre) << c.cutoff;
    EXPECT_FLOAT_EQ(pixel(hole, 31, 0, 0), a) << "the mask's clear corner is dimmed, cutoff " << c.cutoff;
  }
  // Near a closed pixel the dimming comes back over the feather.
  mask.SetPixel(1, 1, Color(1, 1, 1, 1));
  std::vector<float> soft = SpotlightHoleAlpha(&mask, 31, 31, 0.5f, 8, a);
  // A mask pixel spans about 10 hole pixels, so the middle is some 5 from the closed part. That is
  // within the feather of 8, so it stays partly dimmed even at full alpha.
  EXPECT_GT(pixel(soft, 31, 15, 15), 0);
  EXPECT_LT(pixel(soft, 31, 15, 15), a);
  EXPECT_TRUE(SpotlightHoleAlpha(&mask, 0, 5, 0.5f, 8, a).empty());
}
