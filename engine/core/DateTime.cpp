#include "engine/core/DateTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {
// Days from civil and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t y;
  unsigned m, d;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned DaysInMonth(int64_t y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::optional<TimeSpan>& OffsetOverride() {
  static std::optional<TimeSpan> o;
  return o;
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(secs * 1000000, kind);
}

DateTime DateTime::UtcNow() { return DateTime(Clock::Current().WallUtcMicros(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

TimeSpan DateTime::LocalOffset(int64_t utcMicros) {
  if (OffsetOverride()) return *OffsetOverride();
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
  std::tm local{};
  localtime_r(&t, &local);
  return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

void DateTime::SetLocalOffsetOverride(std::optional<TimeSpan> offset) { OffsetOverride() = offset; }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // Local (and unspecified, as the platform treats it) -> UTC.
  TimeSpan off = LocalOffset(us_);
  return DateTime(us_ - off.Microseconds(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  TimeSpan off = LocalOffset(us_);
  return DateTime(us_ + off.Microseconds(), DateTimeKind::Local);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(us_, 86400000000LL)).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(us_, 86400000000LL)).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(us_, 86400000000LL)).d); }
int DateTime::Hour() const {
  int64_t s = FloorDiv(us_, 1000000);
  return static_cast<int>((s - FloorDiv(s, 86400) * 86400) / 3600);
}
int DateTime::Minute() const {
  int64_t s = FloorDiv(us_, 1000000);
  return static_cast<int>((s - FloorDiv(s, 3600) * 3600) / 60);
}
int DateTime::Second() const {
  int64_t s = FloorDiv(us_, 1000000);
  return static_cast<int>(s - FloorDiv(s, 60) * 60);
}

std::string DateTime::ToInvariantString() const {
  int64_t secs = FloorDiv(us_, 1000000);
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  Civil c = CivilFromDays(days);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02d:%02d:%02d", c.m, c.d, static_cast<long long>(c.y),
                static_cast<int>(rem / 3600), static_cast<int>(rem % 3600 / 60), static_cast<int>(rem % 60));
  return buf;
}

std::optional<DateTime> DateTime::TryParseInvariant(std::string_view text) {
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  auto number = [&](int minDigits, int maxDigits, int& out) {
    int n = 0, v = 0;
    while (i < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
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
  if (i < text.size()) {
    if (!number(1, 2, h) || !expect(':') || !number(1, 2, mi) || !expect(':') || !number(1, 2, s)) return std::nullopt;
    skipSpaces();
    if (i != text.size()) return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(mo)) || h > 23 ||
      mi > 59 || s > 59)
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified);
}

DateTime DateTime::ParseInvariant(std::string_view text) {
  auto v = TryParseInvariant(text);
  if (!v) throw ParseError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
  return *v;
}

}  // namespace engine
