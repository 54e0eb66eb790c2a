// The text field: focus by the pointer, typed text from the input state,
// backspace, the character limit, the caret and placeholder, and its events.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputState.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// A 300x40 field at (100, 100) with its text and placeholder as children
// (the text takes the hits over most of it), and a box elsewhere.
class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeBox(canvas, {100, 100, 300, 40}, "Field");
    shown = MakeBox(box, {0, 0, 300, 40}, "Text", false)->AddComponent<Text>();
    hint = MakeBox(box, {0, 0, 300, 40}, "Placeholder", false)->AddComponent<Text>();
    hint->text = "Enter a name";
    MakeBox(canvas, {100, 300, 100, 40}, "Elsewhere");
    field = box->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = hint;
    listeners.push_back(field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); }));
    listeners.push_back(field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); }));
    app.Step();
  }
  void Type(const std::string& text) {
    InputFeed::Text(text);
    app.Step();
  }
  bool Asked() const { return InputState::Get().textInputRequested(); }

  static constexpr Vector2 kOnField{150, 120};
  static constexpr Vector2 kElsewhere{150, 320};
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(InputFieldTest, APressFocusesItAndAPressElsewhereEndsTheEdit) {
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(hint->enabled());
  EXPECT_FALSE(Asked());

  Press(kOnField);
  Release(kOnField);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Asked());  // the window turns its text input on
  EXPECT_EQ(shown->text, "|");
  EXPECT_FALSE(hint->enabled());
  Type("Wolves");
  EXPECT_EQ(shown->text, "Wolves|");

  // A second press on the focused field keeps it.
  Click(kOnField);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ends.empty());

  // Over another box, and over no UI at all: both end the edit, once each.
  for (Vector2 away : {kElsewhere, Vector2{700, 500}}) {
    Click(kOnField);
    ASSERT_TRUE(field->isFocused());
    Press(away);
    Release(away);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "Wolves");
    app.Step();
    EXPECT_FALSE(Asked());
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"Wolves", "Wolves"}));
  EXPECT_FALSE(hint->enabled());  // hidden by the text, not only by the focus

  // Text typed while not focused goes nowhere.
  Type("abc");
  EXPECT_EQ(field->text(), "Wolves");
}

TEST_F(InputFieldTest, OnlyALeftPressOnAnInteractableEnabledFieldFocusesIt) {
  struct Case {
    const char* name;
    int button;
    bool interactable;
    bool enabled;
  };
  const Case cases[] = {
      {"right button", 1, true, true},
      {"not interactable", 0, false, true},
      {"disabled", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->interactable = c.interactable;
    field->setEnabled(c.enabled);
    InputFeed::MouseMove(kOnField);
    InputFeed::MouseButton(c.button, true);
    app.Step();
    InputFeed::MouseButton(c.button, false);
    app.Step();
    Type("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
    field->interactable = true;
    field->setEnabled(true);
  }

  // Disabling a focused field drops the focus without an end of edit.
  Click(kOnField);
  ASSERT_TRUE(field->isFocused());
  field->setEnabled(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(shown->text, "");
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TypingBackspaceAndTheLimitShapeTheText) {
  struct Case {
    const char* name;
    int limit;
    std::vector<std::string> frames;  // what is typed for each frame
    std::string text;
    size_t changes;  // value-changed events
  };
  const Case cases[] = {
      {"two frames", 0, {"Wol", "ves"}, "Wolves", 2},
      {"backspaces", 0, {"Wolfs", "\b\bves"}, "Wolves", 2},
      {"backspace on empty", 0, {"\b\b", "a"}, "a", 1},
      {"limit cuts a long paste", 5, {"Wolves"}, "Wolve", 1},
      {"full: more changes nothing", 3, {"abc", "d", "\b", "z"}, "abz", 3},
      {"limit counts characters", 3, {"\xC3\xA7\xC3\xB6\xC4\x9F\xC3\xBC"}, "\xC3\xA7\xC3\xB6\xC4\x9F", 1},
      {"backspace takes a whole character", 0, {"a\xC3\xA9", "\b"}, "a", 2},
      {"control characters dropped", 0, {"a\tb\x01\x7F"}, "ab", 1},
      {"typing and erasing in one frame", 0, {"ab\b\b"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->characterLimit = c.limit;
    field->setText("");
    Click(kOnField);
    ASSERT_TRUE(field->isFocused());
    changes.clear();
    for (const std::string& f : c.frames) Type(f);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(shown->text, c.text + "|");
    EXPECT_EQ(changes.size(), c.changes);
    if (!changes.empty()) {
      EXPECT_EQ(changes.back(), c.text);
    }
    EXPECT_TRUE(field->isFocused());
  }
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndWhatFollowsItIsNotTyped) {
  Click(kOnField);
  Type("ab\ncd");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(shown->text, "ab");

  // Return alone: an end of edit, no change.
  Click(kOnField);
  Type("\n");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, SetTextIsCutToTheLimitAndRaisesAChangeOnlyWhenItChanges) {
  field->characterLimit = 4;
  field->setText("Wolves");
  EXPECT_EQ(field->text(), "Wolv");
  EXPECT_EQ(shown->text, "Wolv");
  EXPECT_FALSE(hint->enabled());
  field->setText("Wolverine");  // the same once cut
  field->setText("");
  EXPECT_EQ(changes, (std::vector<std::string>{"Wolv", ""}));
  EXPECT_TRUE(hint->enabled());

  // Set while focused: the caret stays after the new text.
  field->ActivateInputField();
  field->setText("ab");
  EXPECT_EQ(shown->text, "ab|");
  field->DeactivateInputField();
  field->DeactivateInputField();  // not focused: nothing more
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}
