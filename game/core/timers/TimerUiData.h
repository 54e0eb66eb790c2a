// The text side of a count-down: builds the short "1day 2h 3m 4s " form from
// four parts and writes it to the timer's text element.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Core {

class TimerUiData {
 public:
  // `timerText` may be null; a text destroyed later is simply no longer written.
  explicit TimerUiData(engine::ui::Text* timerText);

  // Writes the largest non-zero part and every smaller one, each followed by
  // its unit and a space. All zero keeps the last message, so a finished
  // count-down goes on showing its last second.
  void UpdateTimerText(int day, int hour, int minute, int second);

  const std::string& Message() const { return _message; }

 private:
  engine::WeakRef<engine::ui::Text> _timerText;
  std::string _message;
};

}  // namespace Core
