/*
 * Works on a count of microseconds since 1970-01-01 and derives the calendar fields from it at
 * each request. DaysFromCivil turns a date into a day number and CivilFromDays turns it back, both
 * setting whole 400-year eras aside. Local time shifts the count itself by LocalOffset, and the
 * kind records which scale the value is on. TryParseInvariant checks its fields before calling
 * FromParts, which carries out-of-range ones over instead of refusing them.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {
namespace chr = std::chrono;

// std::chrono's years end at +-32767, a DateTime's go further; the Gregorian
// calendar repeats every 400 years, so whole eras are set aside around it.
constexpr int64_t kDaysPerEra = 146097;

// Rounds toward negative infinity for dates before 1970: -1 / 12 is 0 in C++, but FloorDiv(-1, 12)
// gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct Civil {
  int64_t y;
  unsigned m, d;
};

// Days since 1970-01-01 (proleptic Gregorian). A month past 12 or below 1
// runs into the next or previous years, a day past the month's end into the
// next months.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year must take its carry before the month is reduced. Month 14 of 2023 becomes month 2 of
  // 2024; month 0 becomes month 12 of the year before.
  y += FloorDiv(m - 1, 12);
  m -= FloorDiv(m - 1, 12) * 12;
  const int64_t era = FloorDiv(y, 400);
  const chr::year_month_day first{chr::year{static_cast<int>(y - era * 400)}, chr::month{static_cast<unsigned>(m)},
                                  chr::day{1}};
  // Counting from the first of the month lets any day number through: February 30, 2023 is
  // February 1 plus 29 days, March 2.
  return chr::sys_days{first}.time_since_epoch().count() + (d - 1) + era * kDaysPerEra;
}

Civil CivilFromDays(int64_t days) {
  // Eras here start at 1970-01-01, so the remainder lies in 1970 to 2369. Day -1 gives era -1 and
  // remainder 146096, which is 2369-12-31, and taking off 400 years yields 1969-12-31.
  const int64_t era = FloorDiv(days, kDaysPerEra);
  const chr::year_month_day ymd{chr::sys_days{chr::days{days - era * kDaysPerEra}}};
  return {static_cast<int>(ymd.year()) + era * 400, static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

// The time of day of an instant, in whole seconds.
chr::hh_mm_ss<chr::seconds> TimeOfDay(int64_t us) {
  const chr::sys_time<chr::microseconds> t{chr::microseconds{us}};
  // Flooring keeps the time of day non-negative before 1970: -1 microsecond is 23:59:59 of the
  // previous day, matching DayOf.
  return chr::hh_mm_ss{chr::floor<chr::seconds>(t - chr::floor<chr::days>(t))};
}

int64_t DayOf(int64_t us) {
  return chr::floor<chr::days>(chr::sys_time<chr::microseconds>{chr::microseconds{us}}).time_since_epoch().count();
}

std::optional<TimeSpan>& OffsetOverride() {
  static std::optional<TimeSpan> o;
  return o;
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const int64_t days = DaysFromCivil(year, month, day);
  const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(secs * 1000000, kind);
}

DateTime DateTime::UtcNow() { return DateTime(Clock::Current().WallUtcMicros(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

TimeSpan DateTime::LocalOffset(int64_t utcMicros) {
  // Checked ahead of the cache, so setting or clearing the override takes effect at once.
  if (OffsetOverride()) return *OffsetOverride();
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
  // A village's load asks thousands of times within one second; the zone
  // lookup takes a lock and a table walk each time.
  thread_local std::time_t cachedAt = 0;
  thread_local long cachedOffset = 0;
  // A separate flag is needed because second 0 is a real instant and cannot mark an empty cache.
  thread_local bool cached = false;
  if (!cached || cachedAt != t) {
    std::tm local{};
    localtime_r(&t, &local);
    cachedAt = t;
    // Seconds east of UTC, daylight saving included, hence added to reach local time and
    // subtracted to leave it.
    cachedOffset = local.tm_gmtoff;
    cached = true;
  }
  return TimeSpan::FromSeconds(static_cast<double>(cachedOffset));
}

void DateTime::SetLocalOffsetOverride(std::optional<TimeSpan> offset) { OffsetOverride() = offset; }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // Local (and unspecified, as the platform treats it) -> UTC.
  TimeSpan off = LocalOffset(us_);
  return DateTime(us_ - off.Microseconds(), DateTimeKind::Utc);
}

// An Unspecified value is taken as UTC here, but as local time in ToUniversalTime.
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  TimeSpan off = LocalOffset(us_);
  return DateTime(us_ + off.Microseconds(), DateTimeKind::Local);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayOf(us_)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayOf(us_)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayOf(us_)).d); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(us_).hours().count()); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(us_).minutes().count()); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(us_).seconds().count()); }

std::string DateTime::ToInvariantString() const {
  const Civil c = CivilFromDays(DayOf(us_));
  const auto time = TimeOfDay(us_);
  const int hours = static_cast<int>(time.hours().count());
  const int minutes = static_cast<int>(time.minutes().count());
  const int seconds = static_cast<int>(time.seconds().count());
  // The year is written as two pairs of digits, 2024 as 20 and 24, so this path holds only for 0
  // to 9999.
  if (c.y >= 0 && c.y <= 9999) {
    // The common case by hand: a village's first load writes thousands.
    char out[19];
    auto two = [&out](int at, unsigned v) {
      out[at] = static_cast<char>('0' + v / 10);
      out[at + 1] = static_cast<char>('0' + v % 10);
    };
    const auto year = static_cast<unsigned>(c.y);
    two(0, c.m);
    out[2] = '/';
    two(3, c.d);
    out[5] = '/';
    two(6, year / 100);
    two(8, year % 100);
    out[10] = ' ';
    two(11, static_cast<unsigned>(hours));
    out[13] = ':';
    two(14, static_cast<unsigned>(minutes));
    out[16] = ':';
    two(17, static_cast<unsigned>(seconds));
    // The buffer has no terminating zero, so the length must be passed.
    return std::string(out, sizeof out);
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02d:%02d:%02d", c.m, c.d, static_cast<long long>(c.y),
                hours, minutes, seconds);
  return buf;
}

std::optional<DateTime> DateTime::TryParseInvariant(std::string_view text) {
  size_t i = 0;
  auto skipSpaces = [&] {
    // ASCII only, as the invariant format is: no locale lookup per character.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  };
  // Reads at most maxDigits digits, which also keeps the value from overflowing, and leaves i on
  // the first character not taken.
  auto number = [&](int minDigits, int maxDigits, int& out) {
    int n = 0, v = 0;
    while (i < text.size() && n < maxDigits && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + (text[i] - '0');
      ++i;
      ++n;
    }
    out = v;
    return n >= minDigits;
  };
  auto expect = [&](char c) {
    if (i < text.size() && text[i] == c) {
      ++i;
      return true;
    }
    return false;
  };
  int mo, d, y, h = 0, mi = 0, s = 0;
  skipSpaces();
  if (!number(1, 2, mo) || !expect('/') || !number(1, 2, d) || !expect('/') || !number(4, 4, y)) return std::nullopt;
  skipSpaces();
  // The time may be absent, giving midnight, but once begun it needs all three parts: "1/2/2024
  // 5:06" is refused.
  if (i < text.size()) {
    if (!number(1, 2, h) || !expect(':') || !number(1, 2, mi) || !expect(':') || !number(1, 2, s)) return std::nullopt;
    skipSpaces();
    if (i != text.size()) return std::nullopt;
  }
  const chr::year_month_day date{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                 chr::day{static_cast<unsigned>(d)}};
  // Without this check FromParts would quietly turn February 30 into a March date.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // The text names no zone, so a later ToUniversalTime reads the result as local time.
  return FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified);
}

DateTime DateTime::ParseInvariant(std::string_view text) {
  auto v = TryParseInvariant(text);
  if (!v) throw ParseError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
  return *v;
}

}  // namespace engine
