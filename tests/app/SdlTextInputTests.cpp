// Typed text from the window reaches a focused text field: SDL's text events
// and editing keys through the input state, and the window's text input on
// only while a field is focused.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/FrameDrawer.h"
#include "app/Runner.h"
#include "app/SdlInput.h"
#include "app/Window.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/InputField.h"
#include "tests/support/SteppedAppTest.h"

using namespace apptest;
using app::SdlInput;

namespace {

constexpr int kWidth = 400, kHeight = 300;
// The field's rect in engine pixels, and a point on it and one off it.
const Rect kField{40, 200, 240, 40};
const Vector2 kOnField{100, 220};
const Vector2 kOffField{100, 60};

// A canvas with the field (a box, its text as a child) and a box elsewhere.
ui::InputField* MakeField() {
  GameObject* canvas = MakeCanvas();
  GameObject* box = MakeBox(canvas, kField, "Field");
  box->AddComponent<ui::Image>();
  auto* text = MakeBox(box, {0, 0, kField.width, kField.height}, "Text")->AddComponent<ui::Text>();
  text->fontSize = 20;
  MakeBox(canvas, {40, 40, 240, 40}, "Elsewhere")->AddComponent<ui::Image>();
  auto* field = box->AddComponent<ui::InputField>();
  field->textComponent = text;
  return field;
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event ButtonEvent(Uint32 type, Vector2 enginePoint) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(enginePoint.x);
  e.button.y = kHeight - 1 - static_cast<int>(enginePoint.y);
  return e;
}

class SdlTextInputTest : public SteppedAppTest {
 protected:
  SdlTextInputTest() : SteppedAppTest(kWidth, kHeight) {}
  void Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) EXPECT_TRUE(input.Feed(e, screen));
    app.Step();
  }
  void Click(Vector2 p) { Feed({ButtonEvent(SDL_MOUSEBUTTONDOWN, p), ButtonEvent(SDL_MOUSEBUTTONUP, p)}); }

  SdlInput input;
  app::ScreenSpace screen{kWidth, kHeight, 1, 1};
};

}  // namespace

TEST_F(SdlTextInputTest, TextEventsBackspaceAndReturnEditAFocusedField) {
  ui::InputField* field = MakeField();
  std::vector<std::string> ends;
  Subscription ended = field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
  app.Step();

  Feed({TextEvent("no")});  // not focused: goes nowhere
  EXPECT_EQ(Input::inputString(), "no");
  Click(kOnField);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(InputState::Get().textInputRequested());

  Feed({TextEvent("Wolfs"), TextEvent("\xC3\xA7")});
  EXPECT_EQ(field->text(), "Wolfs\xC3\xA7");
  // A held backspace: the press and its repeats each erase one character.
  Feed({KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1),
        KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1), KeyEvent(SDL_KEYUP, SDLK_BACKSPACE)});
  EXPECT_EQ(Input::inputString(), "\b\b\b");
  EXPECT_EQ(field->text(), "Wol");
  Feed({TextEvent("ves")});
  EXPECT_EQ(field->text(), "Wolves");

  // Return ends the edit and is still the key the game reads; its repeat types nothing.
  Feed({KeyEvent(SDL_KEYDOWN, SDLK_RETURN), KeyEvent(SDL_KEYDOWN, SDLK_RETURN, 1)});
  EXPECT_EQ(Input::inputString(), "\n");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Wolves"}));
  app.Step();
  EXPECT_FALSE(InputState::Get().textInputRequested());
}

namespace {

class WindowTextInputTest : public ::testing::Test {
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
};

// Runs `step(frame)` in each frame's update.
struct FrameScript : MonoBehaviour {
  std::function<void(int)> step;
  int frames = 0;
  void Update() override { step(++frames); }
};

}  // namespace

TEST_F(WindowTextInputTest, TheWindowTakesTypedTextOnlyWhileAFieldIsFocusedAndShowsItsCaret) {
  std::ostringstream out, err;
  app::Options o;
  o.fast = true;
  o.seconds = 0.5;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  app::Runner runner(o, out, err);
  ui::InputField* field = nullptr;
  std::vector<bool> active;  // SDL's text input at each step below
  std::string typed;
  bool focusedAtEnd = true;
  auto drewCaretText = [&] {
    for (const auto& t : runner.window()->drawer().texts())
      if (t.text == "Wolves|") return true;
    return false;
  };
  bool caretDrawn = false, caretGone = false;
  runner.SetInstaller([&](const app::GameHooks&) {
    SceneManager::Register("01_TextInput", 0, [&](Scene&) {
      field = MakeField();
      GameObject::Create("Script")->AddComponent<FrameScript>()->step = [&](int frame) {
        // Before the quit unloads the GL driver (see PinLoadedLibraries).
        if (frame == 1) apptest::PinLoadedLibraries();
        switch (frame) {
          case 3:
            active.push_back(SDL_IsTextInputActive() == SDL_TRUE);
            PushMouse(SDL_MOUSEBUTTONDOWN, kOnField, kHeight);
            PushMouse(SDL_MOUSEBUTTONUP, kOnField, kHeight);
            break;
          case 6: {
            active.push_back(SDL_IsTextInputActive() == SDL_TRUE);
            SDL_Event e = TextEvent("Wolves");
            SDL_PushEvent(&e);
            break;
          }
          case 9:
            caretDrawn = drewCaretText();
            PushMouse(SDL_MOUSEBUTTONDOWN, kOffField, kHeight);
            PushMouse(SDL_MOUSEBUTTONUP, kOffField, kHeight);
            break;
          case 12:
            active.push_back(SDL_IsTextInputActive() == SDL_TRUE);
            caretGone = !drewCaretText();
            typed = field->text();
            focusedAtEnd = field->isFocused();
            break;
          default:
            break;
        }
      };
    });
  });
  ASSERT_EQ(runner.Run(), 0) << err.str();
  EXPECT_EQ(active, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(typed, "Wolves");
  EXPECT_FALSE(focusedAtEnd);
  EXPECT_TRUE(caretDrawn);
  EXPECT_TRUE(caretGone);
}
