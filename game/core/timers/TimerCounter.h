// The one-second count-down behind every running job (construction, upgrades,
// obstacle removal, training, research). It starts when it is built, counts
// at most one second per frame on the every-frame stream (a second is counted
// once the UTC clock has moved at least 1 s since the last count, so a long
// gap counts as one second only), reports the elapsed time on each count,
// writes the remaining or elapsed time to its text, and finishes when no
// whole second is left. Owners keep it in a field and dispose or free it when
// the job ends another way; freeing it ends its subscription.
//
// Listeners may free or dispose the timer (or its owner) from inside any
// callback: nothing of the timer is touched afterwards, and no later
// callback of that tick runs once it is disposed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Text.h"
#include "game/core/timers/LeftTime.h"
#include "game/core/timers/TimerUiData.h"

namespace Core {

class TimerCounter {
 public:
  // Elapsed days, hours, minutes and seconds.
  using ChangeCallback = std::function<void(int, int, int, int)>;
  using Callback = std::function<void()>;

  // The form every job uses: (0, 0, 0, seconds) with isReverse set. Any text
  // and callback may be null. OnTimerStart runs before the constructor returns.
  TimerCounter(engine::ui::Text* timerText, int day, int hour, int minute, int second, ChangeCallback onTimerChange,
               Callback onTimerStart, Callback onTimerFinish, bool isReverse);
  TimerCounter(engine::ui::Text* timerText, const Core::LeftTime& newLeftTime, ChangeCallback onTimerChange,
               Callback onTimerStart, Callback onTimerFinish, bool isReverse);
  // The length is the local clock's now minus backDate.
  TimerCounter(engine::ui::Text* timerText, engine::DateTime backDate, ChangeCallback onTimerChange,
               Callback onTimerStart, Callback onTimerFinish, bool isReverse);
  ~TimerCounter();

  // The subscription refers to this object, so it stays where it was built.
  TimerCounter(const TimerCounter&) = delete;
  TimerCounter& operator=(const TimerCounter&) = delete;

  // The callbacks; the constructor's are the first listeners.
  engine::Event<int, int, int, int> _OnTimerChange;
  engine::Event<> _OnTimerStart;
  engine::Event<> _OnTimerFinish;

  // A paused timer still ticks, but the seconds it ticks are lost.
  void TimerPause() { _isTimerPause = true; }
  void TimerResume() { _isTimerPause = false; }
  // Clears the elapsed time, both part sets, the pause and the end flags; the
  // length stays. A finished or disposed timer stays stopped.
  void TimeReset();
  // Stops for good without calling anything, not even the listeners left in
  // a raise under way (they are dropped); safe to call again.
  void Dispose();

  const Core::LeftTime& LeftTime() const { return _leftTime; }
  int64_t TotalSecond() const { return _totalSecond; }
  float ElapsedSeconds() const { return _timer; }
  bool IsReverse() const { return _isReverse; }
  bool IsTimerPause() const { return _isTimerPause; }
  // True until it finishes or is disposed.
  bool IsRunning() const { return static_cast<bool>(_timerSubscription); }

  int ForwardDay() const { return _forwardDay; }
  int ForwardHour() const { return _forwardHour; }
  int ForwardMinute() const { return _forwardMinute; }
  int ForwardSecond() const { return _forwardSecond; }
  int BackDays() const { return _backDays; }
  int BackHours() const { return _backHours; }
  int BackMinutes() const { return _backMinutes; }
  int BackSeconds() const { return _backSeconds; }

  bool IsEndDay() const { return _isEndDay; }
  bool IsEndHour() const { return _isEndHour; }
  bool IsEndMinute() const { return _isEndMinute; }
  // True exactly when no whole second is left.
  bool IsEndSecond() const { return _isEndSecond; }

  // The text writer, or nullptr when no text was given.
  const TimerUiData* TimerUi() const { return _timerUiData ? &*_timerUiData : nullptr; }

 private:
  void Initialize(engine::ui::Text* timerText, int day, int hour, int minute, int second, ChangeCallback onTimerChange,
                  Callback onTimerStart, Callback onTimerFinish, bool isReverse);
  void Tick();
  void CalculateForward();
  void CalculateBack();
  void UpdateText();

  Core::LeftTime _leftTime;
  std::optional<TimerUiData> _timerUiData;
  int64_t _totalSecond = 0;
  float _timer = 0;
  int _forwardDay = 0, _forwardHour = 0, _forwardMinute = 0, _forwardSecond = 0;
  int _backDays = 0, _backHours = 0, _backMinutes = 0, _backSeconds = 0;
  bool _isReverse = false;
  bool _isTimerPause = false;
  bool _isEndDay = false, _isEndHour = false, _isEndMinute = false, _isEndSecond = false;
  engine::rx::Disposable _timerSubscription;
  engine::DateTime _previousTick;
  // Expires with the object, so a tick can tell that a listener freed it.
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Core
