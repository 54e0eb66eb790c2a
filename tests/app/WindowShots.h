// What the window tests share: whether a window can open here, the mouse as
// the window's event queue sees it, and how a text's contrast is read off a
// screenshot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "AppFixture.h"
#include "PinLibraries.h"
#include "app/FrameDrawer.h"
#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ProcessReset.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TutorialSwitch.h"

namespace apptest {

// Why no window can be opened here, or empty.
inline std::string NoDisplayReason() {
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

// The mouse as the window's event queue sees it: each event is pushed during
// one frame's update and read at the start of the next.
inline void PushMouse(Uint32 type, Vector2 enginePoint, int screenHeight) {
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

// A script called once a frame presses at `when` and lets go 0.04 s later:
// `last` and `now` are the times of its previous call and this one.
inline void ClickAt(double last, double now, double when, Vector2 point, int screenHeight) {
  if (last < when && now >= when) PushMouse(SDL_MOUSEBUTTONDOWN, point, screenHeight);
  if (last < when + 0.04 && now >= when + 0.04) PushMouse(SDL_MOUSEBUTTONUP, point, screenHeight);
}

// The centre of an interface element on the screen.
inline Vector2 CentreOf(engine::Component* c) {
  return static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect().center();
}

// Relative luminance and contrast ratio of sRGB colours.
inline float Luminance(Rgb c) {
  auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return static_cast<float>(0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b));
}
inline float Contrast(Rgb a, Rgb b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour behind a text in the picture: the commonest one in its box that
// is clearly not the ink (nor the ink blended at the glyphs' edges).
inline Rgb BackgroundOf(SDL_Surface* png, const SDL_Rect& box, Rgb ink) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, png->h); ++y)
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, png->w); ++x) {
      const Rgb c = PixelAt(png, x, y);
      if (Contrast(c, ink) >= 2) ++counts[{c.r, c.g, c.b}];
    }
  if (counts.empty()) return ink;
  auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
  return {std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first)};
}

// The texts a frame drew, captured when its screenshot was taken.
struct Shot {
  std::vector<app::FrameDrawer::DrawnText> texts;
};

inline bool Drawn(const Shot& s, const std::string& text) {
  return std::any_of(s.texts.begin(), s.texts.end(), [&](const auto& t) { return t.text == text; });
}

// Every interface text of the shot fits its rect and the picture, and stands
// out from what is behind it. Names drawn on the map's quads are left to the
// village's own window test.
inline void ExpectInterfaceReadable(const std::filesystem::path& file, const Shot& shot) {
  SCOPED_TRACE(file.filename().string());
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  for (const auto& t : shot.texts) {
    if (t.spriteLabel) continue;
    SCOPED_TRACE("'" + t.text + "'");
    EXPECT_LE(t.box.w, t.room.w) << "wider than its rect";
    EXPECT_GE(t.box.x, 0);
    EXPECT_LE(t.box.x + t.box.w, png->w);
    if (t.ink.a == 255) {
      const Rgb ink{t.ink.r, t.ink.g, t.ink.b};
      EXPECT_GE(Contrast(ink, BackgroundOf(png, t.box, ink)), 4.5f);
    }
  }
  SDL_FreeSurface(png);
}

// A fast run of `seconds` in a 1280 x 720 window with its data in `player`.
inline app::Options WindowOptions(const std::filesystem::path& player, double seconds, bool cleanStart = true) {
  app::Options o;
  o.fast = true;
  o.seconds = seconds;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  o.dataDir = player;
  o.cleanStart = cleanStart;
  return o;
}

// Runs the game in a window with `o`, calling `everyFrame` with the runner
// on every frame's update once the window is up; the run's process state is
// reset before and after. Returns the exit code; stderr goes to `err`.
// `withOnboarding` leaves the onboarding on, as a first-run player has it.
inline int RunWindowGame(app::Options o, const std::function<void(app::Runner*)>& everyFrame, std::ostream& err,
                         bool withOnboarding = false) {
  std::ostringstream out;
  int exitCode = 0;
  engine::ProcessState::ResetForTests();
  {
    app::Runner runner(std::move(o), out, err);
    app::Runner* running = &runner;
    runner.SetInstaller([&](const app::GameHooks& hooks) {
      InstallStockade(hooks);
      // These runs play freely: no onboarding step waits for them.
      if (!withOnboarding) test::SwitchTutorialOffAtLoading().Release();
      engine::Application::Current()
          .AddFrameHook(engine::FramePhase::Update,
                        [&, pinned = false]() mutable {
                          if (!pinned) PinLoadedLibraries();
                          pinned = true;
                          if (everyFrame) everyFrame(running);
                        })
          .Release();
    });
    exitCode = runner.Run();
  }
  engine::ResetProcessForTests();
  engine::SceneManager::ClearRegistry();
  engine::Application::ClearBeforeFirstSceneLoad();
  return exitCode;
}

}  // namespace apptest
