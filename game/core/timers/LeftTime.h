// A duration split into days, hours, minutes and seconds, with its whole
// length in minutes and seconds. Collectors use it for the time since their
// last collection; timers for their length.
#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

namespace Core {

class LeftTime {
 public:
  LeftTime() = default;
  // The span's components (all carrying its sign) and its exact length.
  explicit LeftTime(engine::TimeSpan timeSpan);
  // The four parts as given; the totals are computed from them.
  LeftTime(int days, int hours, int minutes, int seconds);

  int Days() const { return days; }
  int Hours() const { return hours; }
  int Minutes() const { return minutes; }
  int Seconds() const { return seconds; }
  double TotalMinutes() const { return totalMinutes; }
  double TotalSeconds() const { return totalSeconds; }

 private:
  int32_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  double totalMinutes = 0;
  double totalSeconds = 0;
};

}  // namespace Core
