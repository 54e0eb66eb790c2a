// Turns SDL's mouse, wheel, key and finger events into InputFeed calls, in
// engine screen coordinates. SDL's mouse events made up from touches are
// dropped: the fingers are fed as touches already. Typed text (SDL's text
// input) is fed as text, with Backspace (key repeat included) as "\b" and
// Return as "\n" besides their keys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "app/ScreenSpace.h"
#include "engine/input/KeyCode.h"

namespace app {

class SdlInput {
 public:
  // Feeds one event; false when it is not an input event.
  bool Feed(const SDL_Event& event, const ScreenSpace& screen);

  // The engine key for an SDL key, KeyCode::None for keys the game does not read.
  static engine::KeyCode MapKey(SDL_Keycode key);
  // SDL's button to the engine's (0 left, 1 right, 2 middle); -1 for others.
  static int MapMouseButton(uint8_t button);

  // Turns SDL's text input on or off as the engine asks (a focused text
  // field): SDL sends text events only while it is on.
  static void SyncTextInput(bool wanted);

 private:
  // SDL's finger ids are 64-bit and arbitrary; the engine gets small ones.
  int FingerId(SDL_FingerID finger, bool create);

  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace app
