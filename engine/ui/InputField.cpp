/*
 * Edits UTF-8 text at its end only, keeping the text, the focus flag and the two display
 * components in step. A press on the field sets the focus and stamps the frame; Update compares
 * that stamp to tell such a press from one elsewhere, then passes the frame's typed text to Type.
 * Whenever an event is due, Refresh runs first, so listeners find the display already up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9, the second byte of "é", matches, while
// 0x41 ("A") does not.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the character starting at `i`.
size_t CharacterLength(const std::string& s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && IsContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
  return n;
}

// Strips the trailing continuation bytes and then the lead byte, so "é" (C3 A9) goes as a whole;
// an empty string stays empty.
void RemoveLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// The first `limit` characters (all of them for a limit of 0 or less).
std::string Cut(std::string s, int limit) {
  if (limit <= 0) return s;
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) i += CharacterLength(s, i);
  s.resize(i);
  return s;
}

}  // namespace

int InputField::CharacterCount(const std::string& utf8) {
  int n = 0;
  for (char c : utf8)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

void InputField::setText(std::string value) {
  // Cut before the comparison, so a value that differs only beyond the limit counts as unchanged
  // and raises no event.
  value = Cut(std::move(value), characterLimit);
  if (value == text_) return;
  text_ = std::move(value);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that calls this method again returns at the guard
  // instead of raising the event twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  // Stamped even when the field already has the focus; otherwise Update would take a second press
  // on it for one elsewhere and end the edit.
  pressFrame_ = Time::frameCount();
  ActivateInputField();
}

void InputField::OnEnable() { Refresh(); }

void InputField::Start() { Refresh(); }

void InputField::Update() {
  if (!focused_) return;
  InputState& in = InputState::Get();
  // A press that went elsewhere this frame (the pointer events ran before
  // Update) takes the focus away.
  bool pressed = in.mouseButtonDown(0) || in.mouseButtonDown(1) || in.mouseButtonDown(2);
  for (const Touch& t : in.touches()) pressed = pressed || t.phase == TouchPhase::Began;
  if (pressed && pressFrame_ != Time::frameCount()) {
    DeactivateInputField();
    return;
  }
  in.RequestTextInput();
  if (Type(in.inputString())) {
    Refresh();
    onValueChanged.Invoke(text_);
  }
}

bool InputField::Type(const std::string& typed) {
  // The whole frame is compared with this copy, so typing "a" and then a backspace in the same
  // frame reports no change.
  const std::string before = text_;
  int count = CharacterCount(text_);
  for (size_t i = 0; i < typed.size() && focused_;) {
    const size_t n = CharacterLength(typed, i);
    const char c = typed[i];
    if (c == '\b') {
      if (count > 0) {
        RemoveLastCharacter(text_);
        --count;
      }
    } else if (c == '\n' || c == '\r') {
      // The edit ends here; what follows was not meant for this field.
      if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
      }
      DeactivateInputField();
      // The change was already announced above, so false keeps Update from raising onValueChanged
      // a second time.
      return false;
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && (characterLimit <= 0 || count < characterLimit)) {
      text_.append(typed, i, n);
      ++count;
    }
    i += n;
  }
  return text_ != before;
}

void InputField::OnDisable() {
  focused_ = false;
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = focused_ ? text_ + kCaret : text_;
  if (placeholder) placeholder->setEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
