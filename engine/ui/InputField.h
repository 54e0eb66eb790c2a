// A one-line text field. A left press (or a touch) on it focuses it, while it
// is interactable; a press anywhere else, Return, DeactivateInputField() or
// disabling it ends the focus. While focused it asks the window for typed
// text (InputState::RequestTextInput) and takes each frame's inputString()
// in its Update: characters go on the end up to characterLimit (0: no limit;
// counted in characters, not bytes), a backspace takes the last one off,
// Return ends the edit, other control characters are dropped.
// `textComponent` shows the text, with a caret "|" after it while focused;
// `placeholder` (a hint) shows only while the text is empty and the field is
// not focused.
// onValueChanged: once for a frame whose typing changed the text, and on a
// setText that changes it. onEndEdit: when a focus ends by a press elsewhere,
// Return or DeactivateInputField (not when disabled), with the text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable {
 public:
  static constexpr const char* kCaret = "|";

  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit.
  void setText(std::string value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The number of characters (UTF-8 code points) of a text.
  static int CharacterCount(const std::string& utf8);

 private:
  // Applies one frame's typed text; true when the text changed.
  bool Type(const std::string& typed);
  // Shows the text, the caret and the placeholder as they are now.
  void Refresh();

  std::string text_;
  bool focused_ = false;
  int64_t pressFrame_ = -1;  // the frame of the last press on the field
};

}  // namespace engine::ui
