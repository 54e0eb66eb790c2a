// Calendar time for the game's stored dates. A DateTime is a count of
// microseconds since 1970-01-01 00:00:00 with a kind (UTC or local); its
// invariant text is "MM/dd/yyyy HH:mm:ss". "Now" comes from the current Clock,
// so a test clock moves it together with the frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMicroseconds(int64_t us) { return TimeSpan(us); }
  static constexpr TimeSpan FromMilliseconds(double ms) { return TimeSpan(static_cast<int64_t>(ms * 1000.0)); }
  static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * 1e6)); }
  static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : us_((static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
             static_cast<int64_t>(minutes) * 60 + seconds) *
            1000000) {}

  constexpr int64_t Microseconds() const { return us_; }
  // Components, all carrying the span's sign (like the platform's TimeSpan).
  constexpr int Days() const { return static_cast<int>(us_ / 86400000000LL); }
  constexpr int Hours() const { return static_cast<int>((us_ / 3600000000LL) % 24); }
  constexpr int Minutes() const { return static_cast<int>((us_ / 60000000LL) % 60); }
  constexpr int Seconds() const { return static_cast<int>((us_ / 1000000LL) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((us_ / 1000LL) % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(us_) / 86400e6; }
  constexpr double TotalHours() const { return static_cast<double>(us_) / 3600e6; }
  constexpr double TotalMinutes() const { return static_cast<double>(us_) / 60e6; }
  constexpr double TotalSeconds() const { return static_cast<double>(us_) / 1e6; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(us_) / 1e3; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(us_ + o.us_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(us_ - o.us_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-us_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t us) : us_(us) {}
  int64_t us_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  constexpr DateTime() = default;
  // From calendar parts; the kind says how they are meant.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime FromUnixMicroseconds(int64_t us, DateTimeKind kind) { return DateTime(us, kind); }

  static DateTime UtcNow();
  static DateTime Now();  // local
  static constexpr DateTime MinValue() { return DateTime(-62135596800LL * 1000000, DateTimeKind::Unspecified); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTimeKind Kind() const { return kind_; }
  int64_t UnixMicroseconds() const { return us_; }

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  DateTime AddSeconds(double s) const { return DateTime(us_ + static_cast<int64_t>(s * 1e6), kind_); }
  DateTime Add(TimeSpan span) const { return DateTime(us_ + span.Microseconds(), kind_); }

  // Differences and comparisons use the stored parts as they are, like the platform does.
  TimeSpan operator-(const DateTime& o) const { return TimeSpan::FromMicroseconds(us_ - o.us_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  bool operator==(const DateTime& o) const { return us_ == o.us_; }
  auto operator<=>(const DateTime& o) const { return us_ <=> o.us_; }

  // "MM/dd/yyyy HH:mm:ss".
  std::string ToInvariantString() const;
  // Reads "M/d/yyyy H:m:s" (one or two digits where the invariant text has two;
  // the time may be left out). The result's kind is Unspecified.
  [[nodiscard]] static std::optional<DateTime> TryParseInvariant(std::string_view text);
  // As TryParseInvariant; a text that does not parse throws ParseError.
  static DateTime ParseInvariant(std::string_view text);

  // The local offset of the current machine for a UTC instant; tests may fix it.
  static TimeSpan LocalOffset(int64_t utcMicros);
  static void SetLocalOffsetOverride(std::optional<TimeSpan> offset);

 private:
  constexpr DateTime(int64_t us, DateTimeKind kind) : us_(us), kind_(kind) {}
  int64_t us_ = MinValue().us_;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
