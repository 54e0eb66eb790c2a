/*
 * Formats four parts as a text and writes it through a weak reference; the largest positive part
 * picks the form, so 0, 2, 0, 5 gives "2h 0m 5s ".
 */
#include "game/core/timers/TimerUiData.h"

namespace Core {

TimerUiData::TimerUiData(engine::ui::Text* timerText) : _timerText(timerText) {}

void TimerUiData::UpdateTimerText(int day, int hour, int minute, int second) {
  using std::to_string;
  if (day > 0)
    _message = to_string(day) + "day " + to_string(hour) + "h " + to_string(minute) + "m " + to_string(second) + "s ";
  else if (hour > 0)
    _message = to_string(hour) + "h " + to_string(minute) + "m " + to_string(second) + "s ";
  else if (minute > 0)
    _message = to_string(minute) + "m " + to_string(second) + "s ";
  else if (second > 0)
    _message = to_string(second) + "s ";

  // _message is already updated, so Message() stays current without a text element.
  if (engine::ui::Text* text = _timerText.get()) text->text = _message;
}

}  // namespace Core
