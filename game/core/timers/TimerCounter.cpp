/*
 * Counts a job's seconds and reports them. The constructors all go through Initialize, which
 * resets the counters, stores callbacks and length, shows the first text, raises the start event
 * and only then subscribes Tick. A counted second advances _timer, from which the forward and back
 * parts are derived anew; then the text is written and the change event raised. Once _isEndSecond
 * is set, Tick raises the finish event and drops the subscription.
 */
#include "game/core/timers/TimerCounter.h"

#include <cmath>
#include <utility>

#include "engine/rx/Observable.h"

namespace Core {

TimerCounter::TimerCounter(engine::ui::Text* timerText, int day, int hour, int minute, int second,
                           ChangeCallback onTimerChange, Callback onTimerStart, Callback onTimerFinish,
                           bool isReverse) {
  Initialize(timerText, day, hour, minute, second, std::move(onTimerChange), std::move(onTimerStart),
             std::move(onTimerFinish), isReverse);
}

TimerCounter::TimerCounter(engine::ui::Text* timerText, const Core::LeftTime& newLeftTime, ChangeCallback onTimerChange,
                           Callback onTimerStart, Callback onTimerFinish, bool isReverse) {
  Initialize(timerText, newLeftTime.Days(), newLeftTime.Hours(), newLeftTime.Minutes(), newLeftTime.Seconds(),
             std::move(onTimerChange), std::move(onTimerStart), std::move(onTimerFinish), isReverse);
}

TimerCounter::TimerCounter(engine::ui::Text* timerText, engine::DateTime backDate, ChangeCallback onTimerChange,
                           Callback onTimerStart, Callback onTimerFinish, bool isReverse) {
  // A fraction of a second is dropped here. A backDate in the future gives a negative length,
  // which finishes at the first count.
  const Core::LeftTime span(engine::DateTime::Now() - backDate);
  Initialize(timerText, span.Days(), span.Hours(), span.Minutes(), span.Seconds(), std::move(onTimerChange),
             std::move(onTimerStart), std::move(onTimerFinish), isReverse);
}

TimerCounter::~TimerCounter() = default;

void TimerCounter::Initialize(engine::ui::Text* timerText, int day, int hour, int minute, int second,
                              ChangeCallback onTimerChange, Callback onTimerStart, Callback onTimerFinish,
                              bool isReverse) {
  TimeReset();
  // The timer's own callbacks: they live as long as its events.
  _OnTimerChange.Add(std::move(onTimerChange)).Release();
  _OnTimerStart.Add(std::move(onTimerStart)).Release();
  _OnTimerFinish.Add(std::move(onTimerFinish)).Release();
  _leftTime = Core::LeftTime(day, hour, minute, second);
  if (timerText) _timerUiData.emplace(timerText);
  _isReverse = isReverse;
  // Widened before multiplying, because 24856 days in seconds would already overflow an int.
  _totalSecond = static_cast<int64_t>(day) * 86400 + static_cast<int64_t>(hour) * 3600 +
                 static_cast<int64_t>(minute) * 60 + second;
  // Needed before the first text, so that a reverse timer opens with its full length.
  CalculateBack();
  UpdateText();
  _OnTimerStart.Invoke();
  // Taken after the start listeners have run, so the time they use does not count toward the first
  // second.
  _previousTick = engine::DateTime::UtcNow();
  _timerSubscription = engine::rx::Observable<>::EveryUpdate().Subscribe([this](int64_t) { Tick(); });
}

void TimerCounter::TimeReset() {
  _timer = 0;
  _forwardDay = _forwardHour = _forwardMinute = _forwardSecond = 0;
  _backDays = _backHours = _backMinutes = _backSeconds = 0;
  _isTimerPause = false;
  _isEndDay = _isEndHour = _isEndMinute = _isEndSecond = false;
}

void TimerCounter::Dispose() {
  _isTimerPause = true;
  _timerSubscription.Dispose();
  // Dropping the listeners also silences the rest of a raise that is under way.
  _OnTimerChange.Clear();
  _OnTimerStart.Clear();
  _OnTimerFinish.Clear();
}

void TimerCounter::Tick() {
  const engine::DateTime now = engine::DateTime::UtcNow();
  // Shorter frames leave _previousTick alone, so their time adds up until a whole second has
  // passed.
  if (static_cast<float>((now - _previousTick).TotalSeconds()) < 1.0f) return;
  _previousTick = now;
  // Checked after _previousTick has moved, so resuming does not count the paused time.
  if (_isTimerPause) return;

  _timer += 1;
  CalculateForward();
  CalculateBack();
  UpdateText();

  // This local copy outlives the timer, so it can be asked after each Invoke whether a listener
  // freed the object. expired() has to come first in the test below, as the other two conditions
  // read members.
  const std::weak_ptr<const char> life = _life;
  _OnTimerChange.Invoke(_forwardDay, _forwardHour, _forwardMinute, _forwardSecond);
  if (life.expired() || !_timerSubscription || !_isEndSecond) return;
  _OnTimerFinish.Invoke();
  if (life.expired()) return;
  _timerSubscription.Dispose();
}

// With _timer at 3725 the parts are 0, 1, 2 and 5.
void TimerCounter::CalculateForward() {
  _forwardDay = static_cast<int>(_timer / 86400.0f);
  _forwardHour = static_cast<int>(std::fmod(_timer, 86400.0f) / 3600.0f);
  _forwardMinute = static_cast<int>(std::fmod(_timer, 3600.0f) / 60.0f);
  _forwardSecond = static_cast<int>(std::fmod(_timer, 60.0f));
}

// A length of 3700 with 100 counted leaves 3600: the parts are 0, 1, 0, 0, and the one hour keeps
// the minute and second flags false.
void TimerCounter::CalculateBack() {
  float left = static_cast<float>(_totalSecond) - _timer;
  _backDays = static_cast<int>(left / 86400.0f);
  left = std::fmod(left, 86400.0f);
  _backHours = static_cast<int>(left / 3600.0f);
  left = std::fmod(left, 3600.0f);
  _backMinutes = static_cast<int>(left / 60.0f);
  _backSeconds = static_cast<int>(std::fmod(left, 60.0f));

  // A larger part still above zero keeps every smaller flag false.
  _isEndDay = _backDays <= 0;
  _isEndHour = _isEndDay && _backHours <= 0;
  _isEndMinute = _isEndHour && _backMinutes <= 0;
  _isEndSecond = _isEndHour && _backMinutes <= 0 && _backSeconds <= 0;
}

void TimerCounter::UpdateText() {
  if (!_timerUiData) return;
  if (_isReverse)
    _timerUiData->UpdateTimerText(_backDays, _backHours, _backMinutes, _backSeconds);
  else
    _timerUiData->UpdateTimerText(_forwardDay, _forwardHour, _forwardMinute, _forwardSecond);
}

}  // namespace Core
