// The desktop window: an SDL window with an accelerated, vsynced renderer,
// resizable. It feeds the window's input to the engine, draws the engine's
// state each frame (FrameDrawer), reads back frames as PNG screenshots and
// presents. SDL, SDL_ttf and SDL_image live exactly as long as the window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/ScreenSpace.h"
#include "app/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace app {

class FrameDrawer;

struct WindowSettings {
  std::string title = "Stockade";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class Window {
 public:
  // nullptr, with the reason in `error`, when no window can be opened (no
  // display, or SDL's video cannot start).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events: input goes to InputFeed (the current
  // Application's), a resize updates screen(), a close sets closeRequested().
  // SDL's text input is on while the last frame asked for typed text.
  void PumpEvents();
  bool closeRequested() const { return closeRequested_; }
  // The drawable's size: the engine's screen.
  const ScreenSpace& screen() const { return screen_; }

  // Draws the current Application's state into the back buffer.
  void Draw();
  // What the last Draw drew.
  const FrameDrawer& drawer() const { return *drawer_; }
  // Saves the back buffer as drawn (call before Present).
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
  void Present();

  // Whether Present waits for the display; the display's rate in Hz.
  bool vsync() const { return vsync_; }
  int refreshRate() const { return refreshRate_; }

 private:
  Window() = default;
  void UpdateScreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  SdlInput input_;
  ScreenSpace screen_;
  bool closeRequested_ = false;
  bool vsync_ = false;
  int refreshRate_ = 60;
  bool videoStarted_ = false;
  bool ttfStarted_ = false;
  bool imageStarted_ = false;
};

}  // namespace app
