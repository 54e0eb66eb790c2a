/*
 * Opens the SDL window and renderer, and runs the steps of a frame on them: PumpEvents takes in
 * input and size changes, Draw hands the current screen to the FrameDrawer, SaveScreenshot can
 * read the result, and Present shows it. Open builds the object in stages and records each one, so
 * the destructor can undo a partial start as well as a full one. The screen's size and scale are
 * shared by input and drawing.
 */
#include "app/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "app/FrameDrawer.h"
#include "engine/core/Application.h"
#include "engine/input/InputState.h"

namespace app {
namespace {
// A variable that is set but empty counts as no display.
bool HasDisplayVariable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (!HasDisplayVariable()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // The runner handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // From here each early return destroys the partly built window, and the destructor releases just
  // the stages marked as started.
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  w->videoStarted_ = true;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  w->ttfStarted_ = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  w->imageStarted_ = true;

  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  const Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  // Without a GPU driver the software renderer still draws the same picture.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  // Takes what the renderer reports rather than what was asked for, since the software fallback is
  // created without the vsync flag.
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  // When the mode cannot be read or its rate is unknown (0), the default of 60 stays.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w->window_), &mode) == 0 && mode.refresh_rate > 0)
    w->refreshRate_ = mode.refresh_rate;

  w->drawer_ = std::make_unique<FrameDrawer>(w->renderer_, settings.fontFile);
  w->UpdateScreen();
  return w;
}

// Releases in the reverse order of Open: textures need their renderer, the renderer its window,
// and the libraries go last.
Window::~Window() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (imageStarted_) IMG_Quit();
  if (ttfStarted_) TTF_Quit();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
}

// Measures the drawable in pixels and the window in its own units; the scale turns the second into
// the first. A 1280 wide window with a 2560 pixel drawable gives scaleX 2. Sizes are kept at 1 or
// more, so later divisions by them cannot hit zero.
void Window::UpdateScreen() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  screen_.width = dw > 0 ? dw : 1;
  screen_.height = dh > 0 ? dh : 1;
  screen_.scaleX = ww > 0 ? static_cast<float>(screen_.width) / static_cast<float>(ww) : 1.0f;
  screen_.scaleY = wh > 0 ? static_cast<float>(screen_.height) / static_cast<float>(wh) : 1.0f;
}

void Window::PumpEvents() {
  // What the last frame asked: a focused text field wants typed text.
  const engine::Application* app = engine::Application::TryCurrent();
  SdlInput::SyncTextInput(app && engine::InputState::Get().textInputRequested());
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      closeRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      // Updated inside the loop, so input events later in the same batch are fed with the new size
      // and scale.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
    } else {
      input_.Feed(e, screen_);
    }
  }
  // A moved window can change its pixel density without a size event.
  UpdateScreen();
}

void Window::Draw() { drawer_->Draw(screen_); }

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0;
  // The size is asked afresh, as the surface must hold the full output that SDL_RenderReadPixels
  // writes for a null rectangle.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("no frame to read: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // The surface's own pitch is passed because RGB24 rows may be padded: 3 * w need not be a
  // multiple of 4.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  if (!ok)
    error = std::string("cannot read the frame: ") + SDL_GetError();
  else if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    ok = false;
    error = std::string("cannot write the PNG: ") + IMG_GetError();
  }
  SDL_FreeSurface(surface);
  return ok;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

}  // namespace app
