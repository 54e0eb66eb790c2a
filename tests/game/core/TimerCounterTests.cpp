/*
 * Runs a second-by-second timer under a hand-stepped application clock and checks its text,
 * callbacks, flags and lifetime. The fixture owns one text component and one string log; Make
 * builds a timer whose callbacks append to that log, and StepTo advances the clock in
 * quarter-second frames, so a test can compare the exact order of events at a given second. Tests
 * that need a null text, null callbacks, other units or another constructor build the timer
 * directly. Time moves through app.Step, so nothing ticks between two steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/timers/LeftTime.h"
#include "game/core/timers/TimerCounter.h"
#include "game/core/timers/TimerUiData.h"
#include "tests/support/SteppedAppTest.h"

using Core::TimerCounter;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so whole seconds land on a frame

class TimerCounterTest : public SteppedAppTest {
 protected:
  // Test listeners on the game's events, gone with the fixture.
  std::vector<engine::Subscription> listeners;

  void SetUp() override { text = engine::ui::CreateUIObject("timer")->AddComponent<engine::ui::Text>(); }

  // Moves frames until the clock reads `seconds` since the test began.
  void StepTo(double seconds) {
    while (clock.RealSeconds() + 1e-9 < seconds) app.Step(kFrame);
  }

  // Builds a timer from seconds alone, with the larger units at zero. The start callback fires
  // inside the constructor, so the log already holds "start" when this returns.
  std::unique_ptr<TimerCounter> Make(int seconds, bool isReverse = true) {
    return std::make_unique<TimerCounter>(
        text, 0, 0, 0, seconds,
        [this](int d, int h, int m, int s) {
          // The four numbers are the elapsed time, even for a countdown: the first tick of a
          // three-second timer logs 0:0:0:1 while the text shows 2s.
          log.push_back("change " + std::to_string(d) + ":" + std::to_string(h) + ":" + std::to_string(m) + ":" +
                        std::to_string(s));
        },
        [this] { log.push_back("start"); }, [this] { log.push_back("finish"); }, isReverse);
  }
  engine::ui::Text* text = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// Elapsed time goes up in the log while remaining time goes down in the text. At the third tick
// the remaining parts are all zero, which leaves the text untouched, so "1s " stays after the
// finish.
TEST_F(TimerCounterTest, ThreeSecondCountDownTicksOncePerSecondAndKeepsItsLastText) {
  auto timer = Make(3);
  EXPECT_EQ(log, Log{"start"});
  EXPECT_EQ(text->text, "3s ");

  // Three frames of 0.25 make 0.75 seconds, one frame short of the first tick.
  StepTo(0.75);
  EXPECT_EQ(log, Log{"start"});
  StepTo(1);
  EXPECT_EQ(text->text, "2s ");
  StepTo(2);
  EXPECT_EQ(text->text, "1s ");
  EXPECT_TRUE(timer->IsRunning());
  StepTo(3);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1", "change 0:0:0:2", "change 0:0:0:3", "finish"}));
  EXPECT_EQ(text->text, "1s ");
  EXPECT_TRUE(timer->IsEndSecond());
  EXPECT_FALSE(timer->IsRunning());

  // Three more seconds add nothing to the five entries, so a finished timer has stopped ticking.
  StepTo(6);
  EXPECT_EQ(log.size(), 5u);
  timer->Dispose();  // after the finish it has nothing left to end
  EXPECT_EQ(log.size(), 5u);
}

// A zero length does not finish inside the constructor. It waits for a whole second, reports one
// elapsed second and then finishes in the same tick.
TEST_F(TimerCounterTest, ZeroLengthStartsAtOnceAndEndsAtItsFirstTick) {
  auto timer = Make(0);
  EXPECT_EQ(log, Log{"start"});
  // All-zero parts write no text, so the component keeps its empty string rather than showing "0s
  // ".
  EXPECT_EQ(text->text, "");
  StepTo(0.75);
  EXPECT_EQ(log, Log{"start"});
  StepTo(1);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1", "finish"}));
  EXPECT_EQ(text->text, "");
}

// A tick adds one second however long the frame was, and the surplus is dropped. After a
// ten-second frame the five-second timer has 4 left, not a finish.
TEST_F(TimerCounterTest, LongFrameGapCountsOneSecondAndTheNextWaitStartsAfresh) {
  auto timer = Make(5);
  app.Step(10.0f);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1"}));
  EXPECT_EQ(text->text, "4s ");
  EXPECT_EQ(timer->ElapsedSeconds(), 1.0f);

  // 0.75 stays below the next tick and 0.25 more completes it. Had the nine surplus seconds been
  // carried over, the 0.75 step would already have ticked.
  app.Step(0.75f);
  EXPECT_EQ(log.size(), 2u);
  app.Step(0.25f);
  EXPECT_EQ(log.back(), "change 0:0:0:2");
}

// A paused timer lets its ticks pass uncounted. One second is counted at 1, those at 2 to 6 are
// lost, and the last two come at 7 and 8, which is the three-second length plus five lost seconds.
TEST_F(TimerCounterTest, PausedSecondsAreLostSoTheFinishComesLater) {
  auto timer = Make(3);
  StepTo(1);
  timer->TimerPause();
  StepTo(6);  // five ticks while paused
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1"}));
  EXPECT_EQ(text->text, "2s ");
  timer->TimerResume();

  StepTo(7.75);
  EXPECT_EQ(log.back(), "change 0:0:0:2");
  StepTo(8);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1", "change 0:0:0:2", "change 0:0:0:3", "finish"}));
}

// Dispose ends the timer early without a finish callback, and a second call changes nothing. The
// text keeps what the last tick wrote.
TEST_F(TimerCounterTest, DisposeStopsEveryCallbackAndCanBeRepeated) {
  auto timer = Make(2);
  StepTo(1);
  timer->Dispose();
  timer->Dispose();
  EXPECT_FALSE(timer->IsRunning());
  StepTo(5);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1"}));
  EXPECT_EQ(text->text, "1s ");
}

// Reset clears the pause and the elapsed time but keeps the length. Called at second 2, it makes
// the finish come at 2 + 3 = 5.
TEST_F(TimerCounterTest, ResetCountsTheWholeLengthAgain) {
  auto timer = Make(3);
  StepTo(2);
  timer->TimerPause();
  timer->TimeReset();
  EXPECT_FALSE(timer->IsTimerPause());
  EXPECT_EQ(timer->ElapsedSeconds(), 0.0f);
  EXPECT_EQ(timer->TotalSecond(), 3);

  StepTo(3);
  EXPECT_EQ(log.back(), "change 0:0:0:1");
  StepTo(5);
  EXPECT_EQ(log.back(), "finish");
}

TEST_F(TimerCounterTest, ListenersCanBeAddedAndRemovedBesideTheConstructorOnes) {
  auto timer = Make(1);
  int extra = 0;
  // The listener adds 100 so that a failed removal would show: extra would end at 101 instead of
  // 1.
  engine::Subscription dropped = timer->_OnTimerChange.Add([&](int, int, int, int) { extra += 100; });
  engine::Subscription kept = timer->_OnTimerFinish.Add([&] { ++extra; });
  // Resetting the subscription detaches this one listener; the constructor's change callback on
  // the same event still logs.
  dropped.Reset();
  StepTo(1);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(log, (Log{"start", "change 0:0:0:1", "finish"}));
}

// A callback that disposes or frees its own timer (or the object holding it):
// nothing of the timer is touched afterwards, and nothing further is called.
TEST_F(TimerCounterTest, CallbackMayDisposeOrFreeItsOwnTimer) {
  enum class Action { Dispose, Free };
  struct Case {
    const char* name;
    bool inFinish;  // else in the change callback of the first tick
    Action action;
    Log expected;
  };
  // A one-second timer changes and finishes in the same tick. Ending it in the change callback
  // must therefore also suppress the finish that would follow at once.
  const std::vector<Case> cases = {
      {"finish disposes", true, Action::Dispose, {"change", "finish"}},
      {"finish frees", true, Action::Free, {"change", "finish"}},
      {"change disposes", false, Action::Dispose, {"change"}},
      {"change frees", false, Action::Free, {"change"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Holder {
      std::unique_ptr<TimerCounter> timer;
    };
    auto holder = std::make_unique<Holder>();
    Log calls;
    // Either disposes the timer and leaves it allocated, or destroys the holder and the timer with
    // it while the timer's own callback is still running.
    auto act = [&] {
      if (c.action == Action::Dispose)
        holder->timer->Dispose();
      else
        holder.reset();
    };
    holder->timer = std::make_unique<TimerCounter>(
        text, 0, 0, 0, 1,
        [&](int, int, int, int) {
          calls.push_back("change");
          if (!c.inFinish) act();
        },
        nullptr,
        [&] {
          calls.push_back("finish");
          if (c.inFinish) act();
        },
        true);
    // Added after the constructor's finish callback, so it is next in line when that one ends the
    // timer. Its entry appears in none of the expected logs. The subscription is kept in the
    // fixture and so outlives a freed timer.
    listeners.push_back(holder->timer->_OnTimerFinish.Add([&] { calls.push_back("late listener"); }));
    // The first step brings the only tick; the second shows that no late tick follows.
    app.Step(1.0f);
    app.Step(1.0f);
    EXPECT_EQ(calls, c.expected);
  }
}

// The component owns the timer through a unique_ptr, so destroying its object ends the timer as
// well. The change count stays at 1 through seconds 2 to 4.
TEST_F(TimerCounterTest, DestroyedOwnerComponentEndsItsTimer) {
  struct Job : engine::MonoBehaviour {
    std::unique_ptr<TimerCounter> timer;
  };
  auto* owner = engine::GameObject::Create("job");
  int changes = 0;
  owner->AddComponent<Job>()->timer = std::make_unique<TimerCounter>(
      nullptr, 0, 0, 0, 10, [&](int, int, int, int) { ++changes; }, nullptr, nullptr, true);
  StepTo(1);
  EXPECT_EQ(changes, 1);
  engine::GameObject::Destroy(owner);
  StepTo(4);
  EXPECT_EQ(changes, 1);
}

// The text starts at the largest non-zero unit and then shows each smaller one, zeros included: 5
// hours and 9 seconds give "5h 0m 9s ".
TEST_F(TimerCounterTest, TextFormsShowEveryPartBelowTheLargestOne) {
  struct Case {
    int d, h, m, s;
    const char* expected;
  };
  const Case cases[] = {
      {1, 2, 3, 4, "1day 2h 3m 4s "},
      {2, 0, 0, 0, "2day 0h 0m 0s "},
      {0, 5, 0, 9, "5h 0m 9s "},
      {0, 0, 3, 0, "3m 0s "},
      {0, 0, 0, 9, "9s "},
  };
  for (const Case& c : cases) {
    Core::TimerUiData ui(text);
    ui.UpdateTimerText(c.d, c.h, c.m, c.s);
    EXPECT_EQ(text->text, c.expected);
    ui.UpdateTimerText(0, 0, 0, 0);  // keeps the last message
    EXPECT_EQ(ui.Message(), c.expected);
    EXPECT_EQ(text->text, c.expected);
  }
  // Without a text component the message is still composed and can be read back.
  Core::TimerUiData none(nullptr);
  none.UpdateTimerText(0, 0, 1, 2);
  EXPECT_EQ(none.Message(), "1m 2s ");
}

// One day and one second is 86401 seconds. The first tick leaves exactly one day; the second
// borrows through every unit and leaves 23h 59m 59s. The day flag is then set, while the other
// three units still hold something.
TEST_F(TimerCounterTest, RemainingPartsCarryAcrossUnitsAndSetTheEndFlags) {
  TimerCounter timer(text, 1, 0, 0, 1, nullptr, nullptr, nullptr, true);
  EXPECT_EQ(text->text, "1day 0h 0m 1s ");
  EXPECT_FALSE(timer.IsEndDay());
  app.Step(1.0f);
  EXPECT_EQ(text->text, "1day 0h 0m 0s ");
  app.Step(1.0f);
  EXPECT_EQ(text->text, "23h 59m 59s ");
  EXPECT_TRUE(timer.IsEndDay());
  EXPECT_FALSE(timer.IsEndHour());
  EXPECT_FALSE(timer.IsEndMinute());
  EXPECT_FALSE(timer.IsEndSecond());

  // The same borrow one unit down: 61 seconds become 60, still one minute, and then 59, where the
  // minute part reaches zero.
  TimerCounter minute(nullptr, 0, 0, 1, 1, nullptr, nullptr, nullptr, true);
  app.Step(1.0f);
  EXPECT_EQ(minute.BackMinutes(), 1);
  EXPECT_FALSE(minute.IsEndMinute());
  app.Step(1.0f);
  EXPECT_EQ(minute.BackMinutes(), 0);
  EXPECT_EQ(minute.BackSeconds(), 59);
  EXPECT_TRUE(minute.IsEndMinute());
  EXPECT_FALSE(minute.IsEndSecond());
}

// With isReverse false the text follows the elapsed time, so it is empty at the start. The
// remaining side is still kept: 120 - 61 leaves 59 seconds.
TEST_F(TimerCounterTest, ForwardTimerShowsTheElapsedTime) {
  TimerCounter timer(text, 0, 0, 2, 0, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(text->text, "");
  // Sixty-one separate steps are needed, because one long step would count as a single second.
  for (int i = 0; i < 61; ++i) app.Step(1.0f);
  EXPECT_EQ(text->text, "1m 1s ");
  EXPECT_EQ(timer.ForwardMinute(), 1);
  EXPECT_EQ(timer.ForwardSecond(), 1);
  EXPECT_EQ(timer.BackSeconds(), 59);
}

// The length can come from a LeftTime record, where 1 hour and 5 seconds make 3605, or from a
// date.
TEST_F(TimerCounterTest, EveryConstructorTakesItsLength) {
  TimerCounter fromRecord(text, Core::LeftTime(0, 1, 0, 5), nullptr, nullptr, nullptr, true);
  EXPECT_EQ(fromRecord.TotalSecond(), 3605);
  EXPECT_EQ(fromRecord.LeftTime().Hours(), 1);
  EXPECT_EQ(text->text, "1h 0m 5s ");

  // A date in the past gives the time between it and now as the length: 125 seconds, shown as 2m
  // 5s.
  TimerCounter fromDate(text, engine::DateTime::Now().AddSeconds(-125), nullptr, nullptr, nullptr, true);
  EXPECT_EQ(fromDate.TotalSecond(), 125);
  EXPECT_EQ(fromDate.LeftTime().Minutes(), 2);
  EXPECT_EQ(text->text, "2m 5s ");
}
