// The real window under a display (Xvfb in CI): the test scene is drawn and
// a screenshot of it saved; closing the window quits normally; the real game
// is drawn while it loads and once it is in the village, and its buildings
// take the mouse. Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/platform/ProcessReset.h"
#include "engine/render/Camera.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/VillageBuilding.h"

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

  // The real game in the window, from a clean process state and back to one;
  // `everyFrame` runs in each frame's update.
  int RunGame(Options options, std::function<void()> everyFrame = nullptr) {
    engine::ProcessState::ResetForTests();
    int exitCode = 0;
    {
      Runner runner(std::move(options), out, err);
      runner.SetInstaller([everyFrame](const GameHooks& hooks) {
        InstallStockade(hooks);
        // The window and its drivers are up once the first frame runs. The
        // hook lives as long as the Application the runner made.
        Application::Current()
            .AddFrameHook(FramePhase::Update,
                          [everyFrame, pinned = false]() mutable {
                            if (!pinned) PinLoadedLibraries();
                            pinned = true;
                            if (everyFrame) everyFrame();
                          })
            .Release();
      });
      exitCode = runner.Run();
    }
    engine::ResetProcessForTests();
    return exitCode;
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
  ASSERT_EQ(RunGame(o), 0) << err.str();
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

namespace {

// The mouse as the window's event queue sees it: each event is pushed during
// one frame's update and read at the start of the next.
void PushMouse(Uint32 type, Vector2 enginePoint, int screenHeight) {
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(std::lround(enginePoint.x));
  const int y = screenHeight - 1 - static_cast<int>(std::lround(enginePoint.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

Vector2 OnScreen(Vector2Int cell) {
  const Vector3 p = Camera::main()->WorldToScreenPoint({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
  return {p.x, p.y};
}

}  // namespace

// The town hall of a first village is clicked (selected: its action bar opens),
// dragged with the mouse to free cells and let go with a click on open
// ground; the move is saved.
TEST_F(WindowSmokeTest, ABuildingIsSelectedAndDraggedWithTheMouse) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 8;
  o.screenWidth = 640;
  o.screenHeight = 480;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  const Vector2Int from{33, 33}, to{33, 38}, open{25, 36};

  struct Script {
    int frame = 0;  // frames since the village stood
    bool selected = false, followed = false;
  } script;
  const int exitCode = RunGame(o, [&] {
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !Camera::main() || village->FindObjectsOfType<InVillage::Buildings::VillageBuilding>().empty())
      return;
    const int size = Screen::height();
    // The loading screen covers the village for its first two seconds.
    const int f = script.frame++ - 150;
    const Vector2 a = OnScreen(from), b = OnScreen(to);
    if (f == 30) PushMouse(SDL_MOUSEBUTTONDOWN, a, size);
    if (f == 32) PushMouse(SDL_MOUSEBUTTONUP, a, size);
    if (f == 40) {
      auto* bar = village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
      script.selected = bar && bar->panel && bar->panel->activeInHierarchy();
    }
    if (f == 50) PushMouse(SDL_MOUSEBUTTONDOWN, a, size);
    if (f > 50 && f <= 60) PushMouse(SDL_MOUSEMOTION, a + (b - a) * (static_cast<float>(f - 50) / 10), size);
    if (f == 62) {
      for (auto* building : village->FindObjectsOfType<InVillage::Buildings::VillageBuilding>())
        if (building->Data() && building->Data()->id == 50)
          script.followed = (Vector3(static_cast<float>(to.x), 0, static_cast<float>(to.y)) -
                             building->transform()->position())
                                .magnitude() < 1.0f;
    }
    if (f == 64) PushMouse(SDL_MOUSEBUTTONUP, b, size);
    // A click on open ground lets the building go, which places it.
    if (f == 70) PushMouse(SDL_MOUSEBUTTONDOWN, OnScreen(open), size);
    if (f == 72) PushMouse(SDL_MOUSEBUTTONUP, OnScreen(open), size);
  });
  ASSERT_EQ(exitCode, 0) << err.str();
  EXPECT_GT(script.frame, 150 + 72) << "the village stood too late for the script";
  EXPECT_TRUE(script.selected) << "a click opens the building's action bar";
  EXPECT_TRUE(script.followed) << "the dragged hall follows the pointer";

  const engine::Json map = engine::Json::parse(ReadTextFile(*o.dataDir / "BuildingMapData.json"));
  bool found = false;
  for (const auto& record : map["content"])
    if (record["commonContent"]["buildingId"] == 50) {
      found = true;
      EXPECT_EQ(record["commonContent"]["positionX"], to.x);
      EXPECT_EQ(record["commonContent"]["positionZ"], to.y);
    }
  EXPECT_TRUE(found);
}
