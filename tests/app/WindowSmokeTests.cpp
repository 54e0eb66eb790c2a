// The real window under a display (Xvfb in CI): the test scene is drawn and
// a screenshot of it saved; closing the window quits normally; the real game
// is drawn while it loads and once it is in the village, and its buildings
// take the mouse. Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "AppFixture.h"
#include "WindowShots.h"
#include "PinLibraries.h"
#include "app/GameInstall.h"
#include "app/FrameDrawer.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/platform/ProcessReset.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildUpgradeProcessManager.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingPanelButtonManager.h"
#include "game/interface/UIBuildingPanelManager.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/interface/UIBattleButton.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/scenes/village/VillageDeckPanel.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "tests/support/TutorialSwitch.h"
#include "tests/support/BattleSupport.h"
#include "game/battle/halls/WarZoneBuildingVisualController.h"
#include "game/battle/halls/WarZoneBuildingVisualControllerNew.h"
#include "game/interface/PurchasableItem.h"
#include "game/village/builders/HutWorkerData.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/builders/WorkerController.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/buildings/VillageBuildingVisualController.h"
#include "tests/support/SaveEdits.h"

using namespace apptest;
using app::GameHooks;
using app::Options;
using app::Runner;

namespace {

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
  // `running` (when given) points at the runner while the game runs, for its
  // window's drawer.
  int RunGame(Options options, std::function<void()> everyFrame = nullptr, Runner** running = nullptr) {
    engine::ProcessState::ResetForTests();
    int exitCode = 0;
    {
      Runner runner(std::move(options), out, err);
      if (running) *running = &runner;
      runner.SetInstaller([everyFrame](const GameHooks& hooks) {
        InstallStockade(hooks);
        // These runs play freely: no onboarding step waits for them.
        test::SwitchTutorialOffAtLoading().Release();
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
      if (running) *running = nullptr;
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
        if (building->buildingTypeData && building->buildingTypeData->id == 50)
          script.followed =
              (Vector3(static_cast<float>(to.x), 0, static_cast<float>(to.y)) - building->transform()->position())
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

namespace {

// What one frame drew: its texts, and the names on the village's buildings.
struct DrawnFrame {
  std::vector<app::FrameDrawer::DrawnText> texts;
  std::vector<std::string> buildingNames;
  // Opaque interface images (render pixels): what they cover is not to be read.
  std::vector<SDL_Rect> covers;
  Vector3 hall;
};

// The scaffolding's poles (made when they first show).
bool ScaffoldingShown(InVillage::Buildings::VillageBuilding* building) {
  for (size_t i = 0; i < building->transform()->childCount(); ++i) {
    engine::GameObject* child = building->transform()->GetChild(i)->gameObject();
    if (child->name() == "Scaffolding") return child->activeInHierarchy();
  }
  return false;
}

bool HasText(const DrawnFrame& f, const std::string& text) {
  return std::any_of(f.texts.begin(), f.texts.end(), [&](const auto& t) { return t.text == text; });
}

// What the frame just drawn shows: its texts, the names on the village's
// buildings (and on shown scaffolding), the hall and the opaque images.
DrawnFrame CaptureFrame(Scene* village, app::Runner& running) {
  DrawnFrame f;
  f.texts = running.window()->drawer().texts();
  for (auto* b : village->FindObjectsOfType<InVillage::Buildings::VillageBuilding>()) {
    if (auto* body = b->visualController ? b->visualController->buildingRenderer : nullptr)
      if (body->sprite && body->isActiveAndEnabled()) f.buildingNames.push_back(body->sprite->name());
    if (ScaffoldingShown(b)) f.buildingNames.push_back("Scaffolding");
    if (b->buildingTypeData && b->buildingTypeData->id == 50) f.hall = b->transform()->position();
  }
  // The battle's halls and the buildings shown beside them.
  for (auto* v : village->FindObjectsOfType<WarZone::WarZoneBuildingVisualController>())
    if (v->buildingRenderer && v->buildingRenderer->sprite && v->buildingRenderer->isActiveAndEnabled())
      f.buildingNames.push_back(v->buildingRenderer->sprite->name());
  for (auto* v : village->FindObjectsOfType<WarZone::WarZoneBuildingVisualControllerNew>())
    if (!v->isShadow && v->spriteRenderer && v->spriteRenderer->sprite && v->spriteRenderer->isActiveAndEnabled())
      f.buildingNames.push_back(v->spriteRenderer->sprite->name());
  for (auto* image : village->FindObjectsOfType<ui::Image>())
    if (image->color.a >= 0.9f) {
      const Rect r = static_cast<ui::RectTransform*>(image->transform())->ScreenRect();
      f.covers.push_back({static_cast<int>(r.x), static_cast<int>(static_cast<float>(Screen::height()) - r.yMax()),
                          static_cast<int>(r.width), static_cast<int>(r.height)});
    }
  return f;
}

bool Within(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Every text of the frame is whole and stands out from what is behind it in
// the picture; each building carries its whole name, apart from the others',
// and nothing else is named.
void ExpectReadable(const std::filesystem::path& file, const DrawnFrame& frame, TTF_Font* labelFont) {
  SCOPED_TRACE(file.filename().string());
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  const SDL_Rect screen{0, 0, png->w, png->h};
  std::vector<std::string> named;
  std::vector<SDL_Rect> labelRooms;
  for (const auto& t : frame.texts) {
    SCOPED_TRACE("'" + t.text + "'");
    if (t.spriteLabel) named.push_back(t.text);
    auto covered = [&](const SDL_Rect& c) { return SDL_HasIntersection(&c, &t.box); };
    if (t.spriteLabel && std::any_of(frame.covers.begin(), frame.covers.end(), covered)) continue;
    EXPECT_TRUE(Within(t.box, screen));
    if (t.spriteLabel) {
      int width = 0, height = 0;
      ASSERT_EQ(TTF_SizeUTF8(labelFont, t.text.c_str(), &width, &height), 0);
      EXPECT_GE(t.box.w, width);
      EXPECT_GE(t.room.w, width) << "the name is wider than the room it is drawn in";
      EXPECT_TRUE(Within(t.box, t.room));
      // What covers the map: the name on its own quad, or its backing.
      const SDL_Rect& shown = t.backed ? t.room : t.box;
      for (const SDL_Rect& other : labelRooms) EXPECT_FALSE(SDL_HasIntersection(&shown, &other)) << "names overlap";
      labelRooms.push_back(shown);
    } else {
      EXPECT_LE(t.box.w, t.room.w) << "wider than its rect";
    }
    if (t.ink.a == 255) {
      const Rgb ink{t.ink.r, t.ink.g, t.ink.b};
      EXPECT_GE(Contrast(ink, BackgroundOf(png, t.box, ink)), 4.5f);
    }
  }
  std::vector<std::string> expected = frame.buildingNames;
  std::sort(named.begin(), named.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(named, expected);
  SDL_FreeSurface(png);
}

// Each shot `names[i]`.png in `folder` read with what its frame drew.
void ExpectEveryShotReadable(const std::filesystem::path& folder, const char* const* names, const DrawnFrame* frames,
                             int shots) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (int i = 0; i < shots; ++i) ExpectReadable(folder / (std::string(names[i]) + ".png"), frames[i], font);
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace

// The starter village as a player reads it: as it comes up, with the town
// hall selected (its action bar), once the hall was dragged off the middle
// of the map, with the settings open, and while a tree is being cleared.
// Each picture is looked at with the texts its frame drew.
TEST_F(WindowSmokeTest, EveryLabelOfTheStarterVillageIsWholeAndReadable) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 7;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr int kShots = 5;
  const char* names[kShots] = {"village", "selected", "dragged", "settings", "clearing"};
  const double shotAt[kShots] = {3.0, 3.7, 4.6, 5.2, 6.5};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  const Vector2Int from{33, 33}, to{33, 40};
  Vector2Int littleTree{};

  DrawnFrame frames[kShots];
  int captured = 0;
  double previous = -1;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !Camera::main() || !running || !running->window()) return;
    if (littleTree == Vector2Int{})
      for (auto* b : village->FindObjectsOfType<InVillage::Buildings::VillageBuilding>())
        if (b->buildingTypeData && b->buildingTypeData->id == 70)
          littleTree = b->SharedData()->DynamicData->commonContent.GetMidPoint();
    // The screenshot frame was the last one drawn: keep what it drew.
    if (captured < kShots && last + 1e-6 >= shotAt[captured]) {
      frames[captured++] = CaptureFrame(village, *running);
    }
    const int size = Screen::height();
    auto at = [&](double when) { return last < when && t >= when; };
    const Vector2 a = OnScreen(from), b = OnScreen(to);
    if (at(3.3)) PushMouse(SDL_MOUSEBUTTONDOWN, a, size);
    if (at(3.34)) PushMouse(SDL_MOUSEBUTTONUP, a, size);
    if (at(3.9)) PushMouse(SDL_MOUSEBUTTONDOWN, a, size);
    for (int i = 1; i <= 10; ++i)
      if (at(3.9 + 0.02 * i)) PushMouse(SDL_MOUSEMOTION, a + (b - a) * (static_cast<float>(i) / 10), size);
    if (at(4.25)) PushMouse(SDL_MOUSEBUTTONUP, b, size);
    auto click = [&](double when, engine::ui::Button* button) {
      const Rect r = static_cast<ui::RectTransform*>(button->transform())->ScreenRect();
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, r.center(), size);
    };
    auto* settings = village->FindObjectOfType<Scenes::VillageSettingsPanel>(true);
    click(4.8, settings->settingsButton);
    click(5.4, settings->closeButton);
    const Vector2 tree = OnScreen(littleTree);
    if (at(5.7)) PushMouse(SDL_MOUSEBUTTONDOWN, tree, size);
    if (at(5.74)) PushMouse(SDL_MOUSEBUTTONUP, tree, size);
    click(6.0, village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->removeButton);
  };
  const int exitCode = RunGame(o, script, &running);
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);

  ExpectEveryShotReadable(dir.path(), names, frames, kShots);

  EXPECT_TRUE(HasText(frames[1], "Town Hall (Level 1)")) << "the action bar shows the hall";
  EXPECT_GT((frames[2].hall - Vector3(static_cast<float>(from.x), 0, static_cast<float>(from.y))).magnitude(), 3.0f)
      << "the hall left the middle of the map";
  EXPECT_TRUE(HasText(frames[3], "Sound effects")) << "the settings are open";
  EXPECT_FALSE(HasText(frames[4], "Sound effects")) << "the settings closed";
  EXPECT_TRUE(std::any_of(frames[4].texts.begin(), frames[4].texts.end(), [](const auto& t) {
    return !t.spriteLabel && t.text.find('s') != std::string::npos &&
           std::isdigit(static_cast<unsigned char>(t.text.front()));
  })) << "the clearing's time left is shown";
}

namespace {

// What the village shows of one building while its upgrade runs.
struct UpgradeView {
  bool scaffolding = false;
  bool progressShown = false;
  float fill = -1;
  std::string countDown;
  bool builderAtIt = false;
  // Where the builder stands in the picture (render pixels).
  SDL_Point builder{-1, -1};
  int level = 0;
};

InVillage::Buildings::VillageBuilding* BuildingAt(Scene* village, int id, Vector2Int cell) {
  for (auto* b : village->FindObjectsOfType<InVillage::Buildings::VillageBuilding>())
    if (b->buildingTypeData && b->buildingTypeData->id == id && b->SharedData() && b->SharedData()->DynamicData &&
        b->SharedData()->DynamicData->commonContent.GetMidPoint() == cell)
      return b;
  return nullptr;
}

UpgradeView ViewOf(Scene* village, InVillage::Buildings::VillageBuilding* building) {
  UpgradeView view;
  if (!building) return view;
  view.scaffolding = ScaffoldingShown(building);
  if (auto* progress = building->GetComponent<InGameUI::UIBuildUpgradeProcessManager>()) {
    view.progressShown = progress->IsShown();
    if (view.progressShown) {
      view.fill = progress->FillImage()->fillAmount();
      view.countDown = progress->TimeText()->text;
    }
  }
  const int id = building->SharedData()->DynamicData->commonContent.uniqueId;
  view.level = building->SharedData()->DynamicData->commonContent.level;
  if (auto* builders = village->FindObjectOfType<InVillage::VillageWorkerSystemManager>(true))
    for (const auto& hut : builders->HutWorkerList()) {
      if (!hut->isWorking || hut->WorkingUniqueId() != id || !hut->Worker()) continue;
      auto* agent = hut->Worker()->agent;
      const Vector3 p = agent->transform()->position();
      const Vector3 screen = Camera::main()->WorldToScreenPoint(p);
      // Out of its hut, beside the building and in the window.
      view.builder = {static_cast<int>(std::lround(screen.x)),
                      Screen::height() - 1 - static_cast<int>(std::lround(screen.y))};
      view.builderAtIt = agent->gameObject()->activeInHierarchy() &&
                         (p - building->transform()->position()).magnitude() < 3.0f && screen.x >= 0 && screen.y >= 0 &&
                         screen.x < static_cast<float>(Screen::width()) &&
                         screen.y < static_cast<float>(Screen::height());
    }
  return view;
}

}  // namespace

// The gold mine of a first village is upgraded the way a player does it: the
// mine clicked, Upgrade in its action bar, Upgrade in the building panel.
// While the upgrade runs its scaffolding, progress bar, count-down and a
// builder at work show; a gem finish brings level 2 to the bar; an upgrade of
// the elixir collector cancelled from the bar shows the refund message.
TEST_F(WindowSmokeTest, TheMineIsUpgradedFinishedWithGemsAndAnotherUpgradeCancelledWithTheMouse) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 12.8;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr int kShots = 5;
  const char* names[kShots] = {"panel", "process", "upgrading", "finished", "cancelled"};
  // The builder walks some eleven cells from its hut before it works.
  const double shotAt[kShots] = {3.8, 5.2, 9.0, 10.1, 12.5};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  const Vector2Int mineCell{28, 38}, elixirCell{38, 38};
  constexpr int kGoldCollector = 2, kElixirCollector = 1;

  DrawnFrame frames[kShots];
  UpgradeView views[kShots];
  SDL_Rect panelRect{};
  int captured = 0;
  double previous = -1;
  Runner* running = nullptr;
  // Each button as it was when the mouse went to it.
  std::vector<std::string> hiddenWhenClicked;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !Camera::main() || !running || !running->window()) return;
    auto* mine = BuildingAt(village, kGoldCollector, mineCell);
    auto* elixir = BuildingAt(village, kElixirCollector, elixirCell);
    if (!mine || !elixir) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured]) {
      frames[captured] = CaptureFrame(village, *running);
      views[captured] = ViewOf(village, captured == 4 ? elixir : mine);
      if (captured == 1) {
        auto* info = village->FindObjectOfType<InGameUI::UIBuildingPanelManager>(true);
        const Rect r = static_cast<ui::RectTransform*>(info->panel->transform())->ScreenRect();
        panelRect = {static_cast<int>(r.x), static_cast<int>(static_cast<float>(Screen::height()) - r.yMax()),
                     static_cast<int>(r.width), static_cast<int>(r.height)};
      }
      ++captured;
    }
    const int size = Screen::height();
    auto at = [&](double when) { return last < when && t >= when; };
    auto clickCell = [&](double when, Vector2Int cell) {
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, OnScreen(cell), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, OnScreen(cell), size);
    };
    auto click = [&](double when, engine::ui::Button* button, const std::string& what) {
      const Rect r = static_cast<ui::RectTransform*>(button->transform())->ScreenRect();
      if (at(when) && !button->isActiveAndEnabled()) hiddenWhenClicked.push_back(what);
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, r.center(), size);
    };
    auto* bar = village->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
    auto* panel = village->FindObjectOfType<InGameUI::UIBuildingPanelManager>(true);
    clickCell(3.0, mineCell);
    click(3.3, bar->upgradeButton, "the bar's Upgrade");
    click(3.9, panel->buttonManager->upgradeButton, "the panel's Upgrade");
    // Another building's panel, over the mine's progress bar.
    clickCell(4.5, elixirCell);
    click(4.8, bar->upgradeButton, "the bar's Upgrade (elixir, looked at)");
    click(5.4, panel->closeButton, "the panel's Close");
    clickCell(9.3, mineCell);
    click(9.6, bar->upgradeEndButton, "the bar's gem finish");
    clickCell(10.4, elixirCell);
    click(10.7, bar->upgradeButton, "the bar's Upgrade (elixir)");
    click(11.0, panel->buttonManager->upgradeButton, "the panel's Upgrade (elixir)");
    clickCell(11.5, elixirCell);
    click(11.8, bar->upgradeCancelButton, "the bar's Cancel");
  };
  const int exitCode = RunGame(o, script, &running);
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);
  EXPECT_TRUE(hiddenWhenClicked.empty()) << "not shown when clicked: " << hiddenWhenClicked.front();

  ExpectEveryShotReadable(dir.path(), names, frames, kShots);

  EXPECT_TRUE(HasText(frames[0], "Gold Collector UPGRADE TO LEVEL 2?")) << "the building panel names the mine";

  EXPECT_TRUE(HasText(frames[1], "Elixir Collector UPGRADE TO LEVEL 2?")) << "the elixir collector's panel is open";
  {
    // Nothing of the progress bar shows through the panel over it.
    SDL_Surface* png = IMG_Load((dir.path() / "process.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    const Rgb fill = ToRgb(Color(0.2f, 0.45f, 0.2f, 1));
    int through = 0;
    for (int y = panelRect.y; y < panelRect.y + panelRect.h; ++y)
      for (int x = panelRect.x; x < panelRect.x + panelRect.w; ++x)
        if (Near(PixelAt(png, x, y), fill)) ++through;
    EXPECT_EQ(through, 0) << "the progress bar is drawn over the building panel";
    SDL_FreeSurface(png);
  }

  const UpgradeView& running1 = views[2];
  EXPECT_TRUE(running1.scaffolding);
  EXPECT_TRUE(running1.progressShown);
  EXPECT_GT(running1.fill, 0.0f);
  EXPECT_LT(running1.fill, 1.0f);
  ASSERT_FALSE(running1.countDown.empty());
  EXPECT_TRUE(HasText(frames[2], running1.countDown)) << "the count-down '" << running1.countDown << "' is drawn";
  EXPECT_TRUE(running1.builderAtIt) << "a builder works at the mine";
  {
    // And is seen there: its figure, not a name drawn over it.
    SDL_Surface* png = IMG_Load((dir.path() / "upgrading.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    const Rgb figure = ToRgb(app::FrameDrawer::PlaceholderColor("Worker"));
    int seen = 0;
    for (int y = running1.builder.y - 6; y <= running1.builder.y + 6; ++y)
      for (int x = running1.builder.x - 6; x <= running1.builder.x + 6; ++x)
        if (x >= 0 && y >= 0 && x < png->w && y < png->h && Near(PixelAt(png, x, y), figure)) ++seen;
    EXPECT_GT(seen, 10) << "the builder at " << running1.builder.x << ", " << running1.builder.y << " is hidden";
    SDL_FreeSurface(png);
  }
  EXPECT_EQ(running1.level, 1);

  EXPECT_EQ(views[3].level, 2);
  EXPECT_FALSE(views[3].scaffolding);
  EXPECT_FALSE(views[3].progressShown);
  EXPECT_TRUE(HasText(frames[3], "Gold Collector (Level 2)")) << "the bar shows the new level";

  EXPECT_EQ(views[4].level, 1);
  EXPECT_FALSE(views[4].progressShown) << "the cancelled upgrade's bar went";
  const auto& texts = frames[4].texts;
  auto message = std::find_if(texts.begin(), texts.end(),
                              [](const auto& t) { return t.text == "Half of the amount was returned"; });
  ASSERT_NE(message, texts.end()) << "the refund message is drawn";
  // Clear of the village: no building's name under it.
  for (const auto& t : texts) {
    if (t.spriteLabel) {
      EXPECT_FALSE(SDL_HasIntersection(&message->box, &t.room)) << "the message covers " << t.text;
    }
  }
}

namespace {
// An object under `go` by name, at any depth.
engine::GameObject* FindNamed(engine::GameObject* go, const std::string& name) {
  if (go->name() == name) return go;
  for (const auto& child : go->children())
    if (engine::GameObject* found = FindNamed(child.get(), name)) return found;
  return nullptr;
}
}  // namespace

// The Shop with the mouse: its treasure page, scrolled to the storage fills,
// and the offers page with the store's prices, where a pack is bought. Each
// picture is looked at with the texts its frame drew; the save holds the gems.
TEST_F(WindowSmokeTest, TheShopsPagesAreReadableAndAPackIsBoughtWithTheMouse) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 7;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr int kShots = 3;
  const char* names[kShots] = {"treasure", "resources", "offers"};
  const double shotAt[kShots] = {4.0, 4.9, 5.7};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});

  DrawnFrame frames[kShots];
  int captured = 0;
  double previous = -1;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !Camera::main() || !running || !running->window()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured]) frames[captured++] = CaptureFrame(village, *running);
    const int size = Screen::height();
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::Component* target) {
      if (!target) return;
      const Rect r = static_cast<ui::RectTransform*>(target->transform())->ScreenRect();
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, r.center(), size);
    };
    auto* shop = village->FindObjectOfType<Scenes::VillageShopPanel>(true);
    auto button = [&](const char* name) -> engine::Component* {
      engine::GameObject* go = FindNamed(shop->gameObject(), name);
      return go ? go->GetComponent<ui::Button>() : nullptr;
    };
    click(3.3, shop->shopButton);
    click(3.6, button("TreasurePageButton"));
    click(4.2, button("ResourcesButton"));
    click(5.0, button("OffersPageButton"));
    for (auto* pack : village->FindObjectsOfType<InGameUI::PurchasableItem>(true))
      if (pack->productID == "gems_small") click(6.0, pack->purchaseButton);
  };
  const int exitCode = RunGame(o, script, &running);
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);

  ExpectEveryShotReadable(dir.path(), names, frames, kShots);
  EXPECT_TRUE(HasText(frames[0], "$0.99")) << "the gem offers show";
  EXPECT_FALSE(HasText(frames[0], "Elixir storage")) << "the last fills lie outside the view";
  EXPECT_TRUE(HasText(frames[1], "Elixir storage")) << "scrolled to the storage fills";
  EXPECT_FALSE(HasText(frames[1], "$0.99"));
  EXPECT_TRUE(HasText(frames[2], "0.99 USD")) << "the packs show the store's prices";
  const engine::Json gems = engine::Json::parse(ReadTextFile(*o.dataDir / "GemData.json"));
  EXPECT_EQ(gems["gem"], 580);
}

// The deck page and the battle button of a first village, with the mouse: the
// "Deck" button opens the page (every kind locked without a barracks, "0/3"),
// its "Close" closes it, and "Battle" without a barracks says so. Each picture
// is looked at with the texts its frame drew.
TEST_F(WindowSmokeTest, TheDeckPageAndTheBattleRefusalAreReadable) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 6;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  constexpr int kShots = 2;
  const char* names[kShots] = {"deck", "battle"};
  const double shotAt[kShots] = {3.8, 5.2};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});

  DrawnFrame frames[kShots];
  int captured = 0;
  double previous = -1;
  bool pageShown = false;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured]) frames[captured++] = CaptureFrame(village, *running);
    const int size = Screen::height();
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::ui::Button* button) {
      const Rect r = static_cast<ui::RectTransform*>(button->transform())->ScreenRect();
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, r.center(), size);
    };
    auto* page = village->FindObjectOfType<InGameUI::UISoldierDeckManager>(true);
    for (auto* opener : village->FindObjectsOfType<InGameUI::UIOpenPanelButton>(true))
      if (opener->panelType == InVillage::UIPanelEnum::Deck && opener->button) click(3.3, opener->button);
    if (at(3.7)) pageShown = page->IsShown();
    click(4.3, page->closeButton);
    click(4.7, village->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
  };
  const int exitCode = RunGame(o, script, &running);
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);
  EXPECT_TRUE(pageShown) << "the Deck button opens the page";

  ExpectEveryShotReadable(dir.path(), names, frames, kShots);
  EXPECT_TRUE(HasText(frames[0], "0/3")) << "the page shows the empty deck";
  EXPECT_TRUE(HasText(frames[0], "Locked")) << "without a barracks every kind is locked";
  EXPECT_FALSE(HasText(frames[1], "0/3")) << "the page closed";
  EXPECT_TRUE(HasText(frames[1], "You have to build Barracks"));
}

// With a barracks of level 3, as a player does it with the mouse: two kinds
// picked on the Deck page, the popup when Battle finds the deck short, a
// third kind and Battle again: the versus panel with the deck while the
// opponent is searched, the battle, its finish and "Back to village". Each
// picture is looked at with the texts its frame drew.
TEST_F(WindowSmokeTest, TheDeckThePopupTheVersusPanelAndTheWayBackAreReadable) {
  TempDir dir;
  Options o;
  o.fast = true;
  o.seconds = 3;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = dir.path() / "player";
  o.cleanStart = true;
  ASSERT_EQ(RunGame(o), 0) << err.str();
  const std::filesystem::path mapFile = *o.dataDir / "BuildingMapData.json";
  engine::Json map = engine::Json::parse(ReadTextFile(mapFile));
  test::AddBarracks(map, 3);
  WriteTextFile(mapFile, map.dump());

  o.cleanStart = false;
  o.seconds = 10;
  constexpr int kShots = 5;
  const char* names[kShots] = {"deck", "popup", "versus", "warzone", "back"};
  const double shotAt[kShots] = {3.8, 4.6, 5.9, 8.2, 9.8};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  DrawnFrame frames[kShots];
  int captured = 0;
  double previous = -1;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    Scene* war = SceneManager::GetSceneByName("03_Warzone");
    if (!running || !running->window() || !(village || war)) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured]) {
      DrawnFrame& frame = frames[captured++];
      frame = CaptureFrame(village ? village : war, *running);
      // The versus panel covers the whole window: only its own texts are to be read.
      WarZone::VSPanelManager* versus =
          SceneManager::DontDestroyOnLoadScene().FindObjectOfType<WarZone::VSPanelManager>(true);
      for (int i = 0; i < SceneManager::sceneCount() && !versus; ++i)
        versus = SceneManager::GetSceneAt(i)->FindObjectOfType<WarZone::VSPanelManager>(true);
      if (versus && versus->IsShown()) {
        std::set<std::string> own;
        for (auto* text : versus->panel->GetComponentsInChildren<ui::Text>(true)) own.insert(text->text);
        std::erase_if(frame.texts, [&](const auto& drawn) { return drawn.spriteLabel || !own.count(drawn.text); });
        frame.buildingNames.clear();
      }
    }
    const int size = Screen::height();
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::ui::Button* button) {
      const Rect r = static_cast<ui::RectTransform*>(button->transform())->ScreenRect();
      if (at(when)) PushMouse(SDL_MOUSEBUTTONDOWN, r.center(), size);
      if (at(when + 0.04)) PushMouse(SDL_MOUSEBUTTONUP, r.center(), size);
    };
    if (war) {
      // The player's hall falls; the finish view leads back.
      if (at(7.9))
        if (auto* finish = test::BattleFinish(war)) finish->SetGameState(WarZone::WarGameState::Defeat);
      if (auto* back = test::BattleBackButton(war); back && back->gameObject()->activeInHierarchy()) click(8.4, back);
      return;
    }
    auto* page = village->FindObjectOfType<InGameUI::UISoldierDeckManager>(true);
    auto* popup = village->FindObjectOfType<Scenes::VillageDeckControlPopup>(true);
    auto* battle = village->FindObjectOfType<InGameUI::UIBattleButton>(true)->button;
    for (auto* opener : village->FindObjectsOfType<InGameUI::UIOpenPanelButton>(true))
      if (opener->panelType == InVillage::UIPanelEnum::Deck && opener->button) {
        click(3.3, opener->button);
        click(4.9, opener->button);
      }
    click(3.5, page->deckItems[0]->button);
    click(3.6, page->deckItems[2]->button);
    click(3.9, page->closeButton);
    click(4.1, battle);
    click(4.7, popup->closeButton);
    click(5.0, page->deckItems[1]->button);
    click(5.1, page->closeButton);
    click(5.3, battle);
  };
  ASSERT_EQ(RunGame(o, script, &running), 0) << err.str();
  ASSERT_EQ(captured, kShots);

  ExpectEveryShotReadable(dir.path(), names, frames, kShots);
  EXPECT_TRUE(HasText(frames[0], "2/3"));
  EXPECT_TRUE(HasText(frames[0], "Locked")) << "Goblin and later kinds stay locked";
  EXPECT_TRUE(HasText(frames[1], "Your deck is not ready"));
  EXPECT_TRUE(HasText(frames[2], "Searching for an opponent..."));
  EXPECT_TRUE(HasText(frames[2], "Archer")) << "the versus panel shows the deck";
  EXPECT_TRUE(HasText(frames[3], "Back to village"));
  EXPECT_FALSE(HasText(frames[3], "Searching for an opponent...")) << "the battle took the versus panel out";
  EXPECT_TRUE(HasText(frames[4], "Battle")) << "back in the village";
  const engine::Json deck = engine::Json::parse(ReadTextFile(*o.dataDir / "SoldierDeckData.json"));
  EXPECT_EQ(deck["soldiers"], engine::Json::parse("[0, 2, 1]"));
}
