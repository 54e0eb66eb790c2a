/*
 * Translates SDL events into InputFeed calls, one event per Feed call. Mouse and touch positions
 * go through the ScreenSpace passed in, so the caller must hand over the current screen size. The
 * only state kept between events is the finger table: a finger gets its small id when it goes
 * down, keeps it while it moves and gives it back when it lifts. Feed also returns true for input
 * events it deliberately ignores, so callers do not handle them a second time.
 */
#include "app/SdlInput.h"

#include "engine/input/InputFeed.h"

namespace app {

using engine::InputFeed;
using engine::KeyCode;

KeyCode SdlInput::MapKey(SDL_Keycode key) {
  // Works by offset, so it needs the letters to be consecutive in both enums: SDLK_c is 2 past
  // SDLK_a and becomes KeyCode::A + 2. The digits and F1 to F12 below rely on the same.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    default:
      return KeyCode::None;
  }
}

int SdlInput::MapMouseButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void SdlInput::SyncTextInput(bool wanted) {
  // Makes repeated calls with the same wish do nothing, so SDL is only told about changes.
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

int SdlInput::FingerId(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // Only a finger going down may create an entry; a move or lift of an unknown finger gets -1 and
  // is dropped by Feed.
  if (!create) return -1;
  // The lowest id not in use, as a touch screen numbers its fingers.
  int id = 0;
  // The map is ordered by SDL's id and not by ours, so the search starts over after each clash.
  // With 0 and 2 in use it tries 0, then 1, and returns 1.
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& [sdl, used] : fingers_)
      if (used == id) {
        taken = true;
        ++id;
        break;
      }
  }
  fingers_.emplace(finger, id);
  return id;
}

bool SdlInput::Feed(const SDL_Event& e, const ScreenSpace& screen) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      InputFeed::MouseMove(screen.FromWindowPixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = MapMouseButton(e.button.button);
      // Buttons without a mapping are consumed, and do not move the mouse either.
      if (button < 0) return true;
      // The press happens where the button event says, even without a motion event first.
      InputFeed::MouseMove(screen.FromWindowPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // SDL reports flipped ("natural") scrolling with the opposite sign; this undoes it so that
      // the engine gets one direction.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputFeed::Scroll({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Editing keys reach text fields as text: a held backspace goes on erasing.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) InputFeed::Text("\b");
      // Sent once per press, unlike Backspace. Keypad Enter types a newline too, although MapKey
      // has no key for it.
      if (e.type == SDL_KEYDOWN && !e.key.repeat &&
          (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
        InputFeed::Text("\n");
      // Must come after the text above, or a held Backspace would erase only once. Below it the
      // engine sees real presses and releases only.
      if (e.key.repeat) return true;
      KeyCode key = MapKey(e.key.keysym.sym);
      if (key != KeyCode::None) InputFeed::Key(key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT:
      InputFeed::Text(e.text.text);
      return true;
    case SDL_FINGERDOWN: {
      int id = FingerId(e.tfinger.fingerId, true);
      InputFeed::TouchBegin(id, screen.FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id >= 0) InputFeed::TouchMove(id, screen.FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id >= 0) {
        InputFeed::TouchEnd(id, screen.FromNormalized(e.tfinger.x, e.tfinger.y));
        // Erased after TouchEnd has used the id, which frees it for the next finger.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace app
