/*
 * Turns a number of seconds into a short text in two steps: a Split overload breaks the number
 * into Parts, then Running or Catalogue joins them. The int and float entry points differ only in
 * the Split they pick, so the layout rules are shared.
 */
#include "game/core/timers/DurationText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Core {
namespace {

struct Parts {
  // Makes the hours show even at zero once there is a day.
  bool fromADay = false;  // totalSeconds >= 86400
  int64_t d = 0, h = 0, m = 0, s = 0;
};

// Cut toward zero; NaN and values beyond 64 bits would be undefined to convert.
int64_t Cut(float value) {
  if (std::isnan(value)) return 0;
  // Just under 2^63 (about 9.223e18), so a value that passes both checks fits int64_t.
  constexpr float limit = 9.2e18f;
  if (value >= limit) return std::numeric_limits<int64_t>::max();
  if (value <= -limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// 90061 leaves r = 3661 and r2 = 61, giving 1, 1, 1, 1. Negative input gives parts of zero or
// less.
Parts Split(int totalSeconds) {
  Parts p;
  p.fromADay = totalSeconds >= 86400;
  p.d = totalSeconds / 86400;
  int r = totalSeconds % 86400;
  p.h = r / 3600;
  int r2 = r % 3600;
  p.m = r2 / 60;
  p.s = r2 % 60;
  return p;
}

Parts Split(float totalSeconds) {
  Parts p;
  p.fromADay = totalSeconds >= 86400.0f;
  p.d = Cut(totalSeconds / 86400.0f);
  // For an infinite input fmod returns NaN, which Cut turns into 0.
  float r = std::fmod(totalSeconds, 86400.0f);
  p.h = Cut(r / 3600.0f);
  float r2 = std::fmod(r, 3600.0f);
  p.m = Cut(r2 / 60.0f);
  p.s = Cut(std::fmod(r2, 60.0f));
  return p;
}

std::string Running(const Parts& p) {
  std::string text;
  if (p.fromADay) {
    text += std::to_string(p.d) + "d, ";
    text += std::to_string(p.h) + "h, ";
  } else if (p.h > 0) {
    text += std::to_string(p.h) + "h, ";
  }
  // Exactly one day has neither hours nor minutes, so it reads "1d, 0h, 0s".
  if (p.h > 0 || p.m > 0) text += std::to_string(p.m) + "m, ";
  text += std::to_string(p.s) + "s";
  return text;
}

std::string Catalogue(const Parts& p) {
  std::string text;
  auto add = [&text](int64_t value, const char* unit) {
    if (!text.empty()) text += ", ";
    text += std::to_string(value) + unit;
  };
  if (p.fromADay) {
    add(p.d, "d");
    add(p.h, "h");
  } else if (p.h > 0) {
    add(p.h, "h");
  }
  if (p.h > 0 || p.m > 0) add(p.m, "m");
  if (p.s > 0) add(p.s, "s");
  return text;
}

}  // namespace

namespace IntExtensions {
std::string ConvertToBuildingDate(int totalSeconds) { return Running(Split(totalSeconds)); }
std::string ConvertToStaticBuildingDate(int totalSeconds) { return Catalogue(Split(totalSeconds)); }
}  // namespace IntExtensions

namespace FloatExtensions {
std::string ConvertToDate(float totalSeconds) { return Running(Split(totalSeconds)); }
std::string ConvertToStaticDate(float totalSeconds) { return Catalogue(Split(totalSeconds)); }
}  // namespace FloatExtensions

}  // namespace Core
