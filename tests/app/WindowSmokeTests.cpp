// The real window under a display (Xvfb in CI): the test scene is drawn and
// a screenshot of it saved; closing the window quits normally; the real game
// is drawn while it loads and once it is in the village. Skips when no
// display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

#include "AppFixture.h"
#include "PinLibraries.h"
#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/ProcessReset.h"

using namespace apptest;
using app::GameHooks;
using app::Options;
using app::Runner;

namespace {

// Why no window can be opened here, or empty.
std::string NoDisplayReason() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) return "DISPLAY and WAYLAND_DISPLAY are not set";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return "SDL video does not start: " + why;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return "";
}

class WindowSmokeTest : public ::testing::Test {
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

  int Run(Options options, std::function<void(int frame)> onFrame = nullptr) {
    Runner runner(std::move(options), out, err);
    runner.SetInstaller([onFrame](const GameHooks&) {
      SceneManager::Register("01_AppTest", 0, [onFrame](Scene& scene) {
        BuildTestScene(scene);
        GameObject::Create("Probe")->AddComponent<FrameHook>()->onFrame = onFrame;
      });
    });
    return runner.Run();
  }

  struct FrameHook : MonoBehaviour {
    std::function<void(int)> onFrame;
    int frames = 0;
    void Update() override {
      // The window and its drivers are up by now.
      if (++frames == 1) PinLoadedLibraries();
      if (onFrame) onFrame(frames);
    }
  };

  std::ostringstream out, err;
};

}  // namespace

TEST_F(WindowSmokeTest, TheSceneIsDrawnAndSavedAsAPng) {
  TempDir dir;
  const auto early = dir.path() / "early.png";
  const auto shot = dir.path() / "village.png";
  Options o;
  o.fast = true;
  o.seconds = 0.5;
  o.screenWidth = 320;
  o.screenHeight = 240;
  o.screenshots = {{early, 0}, {shot, 0.25}};
  ASSERT_EQ(Run(o), 0) << err.str();
  EXPECT_EQ(out.str(), "scene 01_AppTest\n");

  for (const auto& file : {early, shot}) ASSERT_TRUE(std::filesystem::exists(file)) << file;
  SDL_Surface* png = IMG_Load(shot.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 240);

  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < png->h; y += 2)
    for (int x = 0; x < png->w; x += 2) {
      Rgb c = PixelAt(png, x, y);
      colours.insert({c.r, c.g, c.b});
    }
  EXPECT_GT(colours.size(), 3u) << "not a blank frame";
  // The box sits at the bottom-left of the engine's screen: the PNG's bottom rows.
  EXPECT_TRUE(
      Near(EnginePixel(png, static_cast<int>(kBox.x + kBox.width / 2), static_cast<int>(kBox.y + kBox.height / 2)),
           ToRgb(kBoxColor)));
  EXPECT_FALSE(Near(PixelAt(png, static_cast<int>(kBox.x + kBox.width / 2), static_cast<int>(kBox.y + kBox.height / 2)),
                    ToRgb(kBoxColor)));
  EXPECT_TRUE(Near(PixelAt(png, 316, 4), ToRgb(kBackground)));
  SDL_FreeSurface(png);
}

TEST_F(WindowSmokeTest, ClosingTheWindowQuitsNormally) {
  Options o;
  o.screenWidth = 320;
  o.screenHeight = 240;
  int quitAt = 0;
  auto close = [&](int frame) {
    if (frame == 3) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      quitAt = frame;
    }
  };
  EXPECT_EQ(Run(o, close), 0) << err.str();
  EXPECT_EQ(quitAt, 3);
}

TEST_F(WindowSmokeTest, AScreenshotNeverReachedFailsTheRun) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 0.1;
  o.screenWidth = 160;
  o.screenHeight = 120;
  o.screenshots = {{dir.path() / "late.png", 5}, {dir.path() / "no-such-folder" / "x.png", 0}};
  EXPECT_EQ(Run(o), 1);
  EXPECT_NE(err.str().find("'" + (dir.path() / "late.png").string() + "' was not taken"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("x.png' failed"), std::string::npos) << err.str();
}

namespace {

// Distinct colours on a grid of every second pixel: a blank frame has one.
size_t ColourCount(SDL_Surface* png) {
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < png->h; y += 2)
    for (int x = 0; x < png->w; x += 2) {
      Rgb c = PixelAt(png, x, y);
      colours.insert({c.r, c.g, c.b});
    }
  return colours.size();
}

}  // namespace

TEST_F(WindowSmokeTest, TheGameIsDrawnWhileItsBarFillsAndInTheVillage) {
  TempDir dir;
  const auto loading = dir.path() / "loading.png";
  const auto village = dir.path() / "village.png";
  Options o;
  o.fast = true;
  o.seconds = 3;
  o.screenWidth = 320;
  o.screenHeight = 240;
  o.dataDir = dir.path() / "player";
  // The bar fills from the first frames of the loading scene and hides some
  // two seconds in, once it has caught up with the final report.
  o.screenshots = {{loading, 0.3}, {village, 2.8}};
  engine::ProcessState::ResetForTests();
  int exitCode = 0;
  {
    Runner runner(o, out, err);
    runner.SetInstaller([](const GameHooks& hooks) {
      InstallStockade(hooks);
      // The window and its drivers are up once the first frame runs.
      Application::Current().AddFrameHook(FramePhase::Update, [pinned = false]() mutable {
        if (!pinned) PinLoadedLibraries();
        pinned = true;
      });
    });
    exitCode = runner.Run();
  }
  engine::ResetProcessForTests();
  ASSERT_EQ(exitCode, 0) << err.str();
  EXPECT_NE(out.str().find("state InVillage\n"), std::string::npos) << out.str();

  const Color backdrop{0.08f, 0.11f, 0.18f, 1};
  for (const auto& file : {loading, village}) {
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << file << ": " << IMG_GetError();
    EXPECT_GT(ColourCount(png), 3u) << file << " is a blank frame";
    // The loading screen covers the whole window until the bar hides.
    EXPECT_EQ(Near(PixelAt(png, 4, 4), ToRgb(backdrop)), file == loading) << file;
    SDL_FreeSurface(png);
  }
}
