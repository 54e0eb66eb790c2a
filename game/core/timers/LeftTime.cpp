/*
 * Builds a duration from a time span or from four parts, which are kept as given: 90 seconds stay
 * 90 seconds. totalSeconds is computed from totalMinutes, so totalMinutes must stay declared
 * before it.
 */
#include "game/core/timers/LeftTime.h"

namespace Core {

LeftTime::LeftTime(engine::TimeSpan timeSpan)
    : days(timeSpan.Days()),
      hours(timeSpan.Hours()),
      minutes(timeSpan.Minutes()),
      seconds(timeSpan.Seconds()),
      totalMinutes(timeSpan.TotalMinutes()),
      totalSeconds(timeSpan.TotalSeconds()) {}

// Totals in double precision, so that large parts cannot overflow.
LeftTime::LeftTime(int days_, int hours_, int minutes_, int seconds_)
    : days(days_),
      hours(hours_),
      minutes(minutes_),
      seconds(seconds_),
      totalMinutes(static_cast<double>(days_) * 1440.0 + static_cast<double>(hours_) * 60.0 + minutes_),
      totalSeconds(totalMinutes * 60.0 + seconds_) {}

}  // namespace Core
