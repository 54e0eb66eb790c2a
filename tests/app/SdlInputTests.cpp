// SDL's input events reach the engine as InputFeed calls, flipped to the
// engine's bottom-left origin and scaled to the drawable on HiDPI windows.
#include <gtest/gtest.h>

#include "app/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;
using app::ScreenSpace;
using app::SdlInput;

namespace {

// Feeds hand-built SDL events to an SdlInput and checks what Input reports after the next app
// step. The static builders zero an SDL_Event and fill in just the fields a test needs, so repeat
// and device ids are 0 unless given. Feed passes the event on with the current screen, and
// app.Step() must follow before Input is read. Events fed before the same step form one batch.
class SdlInputTest : public SteppedAppTest {
 protected:
  SdlInputTest() : SteppedAppTest(400, 300) {}
  SdlInput input;
  ScreenSpace screen{400, 300, 1, 1};

  // Also checks that SdlInput claims the event, so one that is not input has to go to input.Feed
  // directly. The screen is read at each call: change it before feeding.
  void Feed(SDL_Event e) { EXPECT_TRUE(input.Feed(e, screen)); }

  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }
};

}  // namespace

TEST_F(SdlInputTest, MouseIsFlippedToABottomLeftOrigin) {
  // With a height of 300 the flip is 300 - 1 - y: row 0 becomes 299 and, below, row 299 becomes 0.
  Feed(Motion(10, 0));
  app.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 299, 0)) << "SDL's top row is the engine's last";
  // SDL numbers the right button 3 and the middle one 2, but Input has them as 1 and 2, so
  // subtracting one would not do.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 299));
  app.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 0, 0)) << "a press moves the pointer to where it happened";
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 299));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 299));
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(SdlInputTest, HiDpiWindowPointsScaleToDrawablePixels) {
  screen = {800, 600, 2, 2};
  app.SetScreenSize(800, 600);
  Feed(Motion(100, 50));
  app.Step();
  // y is scaled before it is flipped: 600 - 1 - 50 * 2 = 499.
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 499, 0));
}

TEST_F(SdlInputTest, WheelKeepsItsDirectionAndUndoesFlipping) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1.5f;
  Feed(e);
  app.Step();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Feed(e);
  app.Step();
  // A 1.5 left over from the step before would make this 0, so the delta must last a single step.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1.5f));
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIdsAndTouchMiceAreDropped) {
  Feed(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.0f));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  // SDL also makes up a mouse from the first finger: it must not press the mouse too.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0, SDL_TOUCH_MOUSEID));
  Feed(Motion(100, 0, SDL_TOUCH_MOUSEID));
  app.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // Finger positions are fractions of the window, so y becomes (1 - 0) * 300 = 300, without the -
  // 1 used for mouse pixels.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 300));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));

  Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 1.0f));
  Feed(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.0f));
  app.Step();
  // The lifted finger is still counted in the step that takes in its release.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(200, 0));
  app.Step();
  // The freed id goes to the next finger down.
  Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  app.Step();
  bool sawZero = false;
  // The order of the touches is not assumed, so each is checked for id 0.
  for (int i = 0; i < Input::touchCount(); ++i) sawZero |= Input::GetTouch(i).fingerId == 0;
  EXPECT_TRUE(sawZero);
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreIgnored) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // The first and last letter, digit and function key would show a shifted range; keys without a
  // mapping give None.
  const Case cases[] = {{SDLK_a, KeyCode::A},
                        {SDLK_z, KeyCode::Z},
                        {SDLK_0, KeyCode::Alpha0},
                        {SDLK_9, KeyCode::Alpha9},
                        {SDLK_F1, KeyCode::F1},
                        {SDLK_F12, KeyCode::F12},
                        {SDLK_ESCAPE, KeyCode::Escape},
                        {SDLK_LEFT, KeyCode::LeftArrow},
                        {SDLK_LCTRL, KeyCode::LeftControl},
                        {SDLK_RSHIFT, KeyCode::None},
                        {SDLK_F13, KeyCode::None}};
  for (const Case& c : cases) EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  app.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Feed(Key(SDL_KEYUP, SDLK_SPACE));
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1));  // a held key's repeat after its release in the same batch
  app.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  // This would be true if the repeat counted as a new press.
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(SdlInputTest, OtherEventsAreNotInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(input.Feed(e, screen));
}
