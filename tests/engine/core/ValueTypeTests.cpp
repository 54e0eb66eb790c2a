// Math, enum traits, random ranges, dates and the console.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace enumtest {
// Unnumbered names count on from the one before: SplashScreen is 0, Loading 1, WarZone 6. That
// leaves a gap from 2 to 4, and Negative comes last although its value is the smallest.
ENGINE_ENUM(Phase, int32_t, SplashScreen, Loading, InVillage = 5, WarZone, Negative = -3)
}

// An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values just beside a
// half, such as 2.4999 and 2.5001, go to the nearest number as usual.
TEST(Mathf, RoundToIntRoundsHalvesToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{2.5f, 2}, {3.5f, 4},    {-2.5f, -2},  {-3.5f, -4}, {0.5f, 0},
               {1.5f, 2}, {2.4999f, 2}, {2.5001f, 3}, {-0.5f, 0}};
  for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Math, QuaternionRotatesAndComposes) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  // A yaw of 90 degrees takes +z to +x.
  Vector3 v = q * Vector3::forward();
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
  // The angles must survive the trip through a quaternion. A pitch of 30 is well away from 90,
  // where yaw and roll can no longer be told apart.
  Vector3 e = Quaternion::Euler(30, 45, 10).eulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  Quaternion look = Quaternion::LookRotation({1, 0, 0});
  Vector3 f = look * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR((q * q.inverse() * Vector3{1, 2, 3}).y, 2, 1e-5);
}

TEST(Math, RectContainsAndOverlaps) {
  // The rectangle is half open: it holds its lower edges but not its upper ones, so x = 0 is
  // inside and x = 10 is outside. For the same reason rectangles that merely touch at x = 10 do
  // not overlap.
  Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 0}));
  EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
}

TEST(EnumTraits, ValuesInDeclarationOrderWithNames) {
  using enumtest::Phase;
  const auto& values = EnumValues<Phase>();
  ASSERT_EQ(values.size(), 5u);
  // The index is the place in the declaration and not the value: InVillage has index 2 and value
  // 5.
  EXPECT_EQ(values[2], Phase::InVillage);
  EXPECT_EQ(static_cast<int>(Phase::WarZone), 6);
  EXPECT_EQ(EnumName(Phase::WarZone), "WarZone");
  EXPECT_EQ(EnumName(Phase::Negative), "Negative");
  // A value with no name is written as its number, while parsing an unknown name gives an empty
  // result.
  EXPECT_EQ(EnumName(static_cast<Phase>(42)), "42");
  EXPECT_EQ(EnumParse<Phase>("Loading"), Phase::Loading);
  EXPECT_FALSE(EnumParse<Phase>("Nope").has_value());
  EXPECT_FALSE(EnumIsDefined(static_cast<Phase>(2)));
}

TEST(RandomSource, WholeRangesExcludeTheUpperEnd) {
  RandomSource r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  // The three values are 3, 4 and 5. With 2000 draws each is as good as certain to appear, and the
  // fixed seed makes the run repeatable.
  EXPECT_EQ(seen.size(), 3u);
  // An empty or reversed range has nothing to draw from, so the first argument is returned.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(9, 2), 9);
  EXPECT_EQ(r.Range(-2, -1), -2);
}

TEST(RandomSource, RealRangesIncludeBothEndsAndAreSeedable) {
  RandomSource a(11), b(11);
  for (int i = 0; i < 100; ++i) {
    float x = a.Range(1.0f, 2.0f);
    ASSERT_GE(x, 1.0f);
    ASSERT_LE(x, 2.0f);
    // Equal seeds give equal sequences only while both sources make the same draws, so each takes
    // exactly one per round.
    ASSERT_EQ(x, b.Range(1.0f, 2.0f));
  }
  EXPECT_EQ(a.Range(3.0f, 3.0f), 3.0f);
}

TEST(DateTime, InvariantTextRoundTrips) {
  DateTime d = DateTime::FromParts(2026, 3, 7, 9, 5, 4);
  EXPECT_EQ(d.ToInvariantString(), "03/07/2026 09:05:04");
  auto parsed = DateTime::TryParseInvariant("03/07/2026 09:05:04");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, d);
  // Reading accepts parts without leading zeros, while writing always pads them, so this text is
  // read but never produced.
  EXPECT_EQ(DateTime::ParseInvariant("3/7/2026 9:5:4"), d);
  // A date without a time means midnight.
  EXPECT_EQ(DateTime::ParseInvariant("12/31/1999").ToInvariantString(), "12/31/1999 00:00:00");
}

TEST(DateTime, RejectsMalformedText) {
  for (const char* bad : {"", "2026-03-07 09:05:04", "13/01/2026 00:00:00", "02/30/2026 00:00:00",
                          "01/01/2026 24:00:00", "01/01/2026 10:00", "01/01/26 10:00:00", "01/01/2026 10:00:00 x"})
    EXPECT_FALSE(DateTime::TryParseInvariant(bad).has_value()) << bad;
  // The two parsers differ in how they fail: the Try form returns an empty result, this one
  // throws.
  EXPECT_THROW(DateTime::ParseInvariant("nope"), ParseError);
}

TEST(DateTime, TextOutsideTheCalendarIsRefused) {
  // Leap days only in leap years (every 4th, not every 100th, every 400th).
  for (const char* bad : {"02/29/2023 00:00:00", "02/29/1900", "02/29/2100 12:00:00", "00/10/2026", "10/00/2026",
                          "10/32/2026", "04/31/2026", "06/31/2026 00:00:00", "01/01/2026 23:60:00",
                          "01/01/2026 23:59:60", "01/01/2026 -1:00:00", "1/1/10000"})
    EXPECT_FALSE(DateTime::TryParseInvariant(bad).has_value()) << bad;
  // 1600 and 2000 divide by 400 and keep their leap day, which 1900 and 2100 in the list above do
  // not. Years 1 and 9999 are still read; 10000 is not.
  for (const char* good : {"02/29/2000", "02/29/2024 23:59:59", "2/29/1600", "12/31/9999 23:59:59", "01/01/0001",
                           "04/30/2026", "12/31/2026 00:00:00"})
    EXPECT_TRUE(DateTime::TryParseInvariant(good).has_value()) << good;
}

TEST(DateTime, CalendarPartsMatchKnownInstants) {
  struct Case {
    int y, mo, d, h, mi, s;
    // Needs 64 bits: the years 1 and 9999 lie far outside 32 bits, and multiplied by 1000000 the
    // largest is about 2.5e17, which still fits.
    int64_t unixSeconds;
    const char* text;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, "01/01/1970 00:00:00"},
      {1969, 12, 31, 23, 59, 59, -1, "12/31/1969 23:59:59"},
      {2000, 2, 29, 12, 0, 0, 951825600, "02/29/2000 12:00:00"},
      {2024, 2, 29, 0, 0, 0, 1709164800, "02/29/2024 00:00:00"},
      {2100, 3, 1, 0, 0, 0, 4107542400, "03/01/2100 00:00:00"},
      {1900, 3, 1, 6, 7, 8, -2203869172, "03/01/1900 06:07:08"},
      {1, 1, 1, 0, 0, 0, -62135596800, "01/01/0001 00:00:00"},
      {9999, 12, 31, 23, 59, 59, 253402300799, "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    // Adds the case's text to any failure in this round, since the checks below print only
    // numbers.
    SCOPED_TRACE(c.text);
    const DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.UnixMicroseconds(), c.unixSeconds * 1000000);
    EXPECT_EQ(t.ToInvariantString(), c.text);
    EXPECT_EQ(DateTime::ParseInvariant(c.text), t);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
  EXPECT_EQ(DateTime::MinValue(), DateTime::FromParts(1, 1, 1));
  // A default-made value is the first day of year 1, not the Unix epoch.
  EXPECT_EQ(DateTime().ToInvariantString(), "01/01/0001 00:00:00");
}

TEST(DateTime, TimeRunsOverDayMonthAndYearEnds) {
  auto after = [](const char* text, double seconds) {
    return DateTime::ParseInvariant(text).AddSeconds(seconds).ToInvariantString();
  };
  EXPECT_EQ(after("12/31/1999 23:59:59", 1), "01/01/2000 00:00:00");
  EXPECT_EQ(after("01/01/2000 00:00:00", -1), "12/31/1999 23:59:59");
  EXPECT_EQ(after("02/28/2023 23:59:59", 1), "03/01/2023 00:00:00");
  EXPECT_EQ(after("02/28/2100 12:00:00", 86400), "03/01/2100 12:00:00");
  // 2025 has no February 29, so 365 days lead to February 28 and the 366th to March 1.
  EXPECT_EQ(after("02/29/2024 00:00:00", 366 * 86400.0), "03/01/2025 00:00:00");
  // Half a second before the epoch lies in the second numbered -1. Cutting toward zero would print
  // midnight of the next day.
  EXPECT_EQ(after("01/01/1970 00:00:00", -0.5), "12/31/1969 23:59:59");  // instants before 1970 round down
  // Parts past their range run on, as the day counts always have.
  EXPECT_EQ(DateTime::FromParts(2025, 13, 1), DateTime::FromParts(2026, 1, 1));
  // Month 0 is the December before, just as month 13 above is the January after. The text parser
  // refuses such parts; FromParts carries them over.
  EXPECT_EQ(DateTime::FromParts(2026, 0, 1), DateTime::FromParts(2025, 12, 1));
  EXPECT_EQ(DateTime::FromParts(2024, 2, 30), DateTime::FromParts(2024, 3, 1));
  EXPECT_EQ(DateTime::FromParts(2026, 1, 1, 24, 0, 0), DateTime::FromParts(2026, 1, 2));
  // Beyond the years the text is made for, the calendar still holds.
  EXPECT_EQ(DateTime::FromParts(-4000, 3, 1).ToInvariantString(), "03/01/-4000 00:00:00");
  EXPECT_EQ(DateTime::FromParts(0, 7, 4, 5, 6, 7).ToInvariantString(), "07/04/0000 05:06:07");
  EXPECT_EQ(DateTime::FromParts(10000, 1, 1, 23, 0, 9).ToInvariantString(), "01/01/10000 23:00:09");
  // 40000 divides by 400, so it has a February 29. In a common year the day would have run on to
  // 1.
  EXPECT_EQ(DateTime::FromParts(40000, 2, 29).Day(), 29);
}

TEST(DateTime, DifferencesAndSpanComponents) {
  DateTime a = DateTime::FromParts(2026, 1, 1, 0, 0, 0);
  DateTime b = DateTime::FromParts(2026, 1, 2, 1, 30, 15);
  TimeSpan s = b - a;
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 1);
  EXPECT_EQ(s.Minutes(), 30);
  EXPECT_EQ(s.Seconds(), 15);
  // The components are what remains after the larger units, while the total counts everything:
  // 86400 + 3600 + 1800 + 15 = 91815.
  EXPECT_DOUBLE_EQ(s.TotalSeconds(), 91815.0);
  TimeSpan neg = a - b;
  // A negative span has the same components with the sign turned, so it is -1 day and not -2 days
  // with a positive rest.
  EXPECT_EQ(neg.Days(), -1);
  EXPECT_EQ(neg.Seconds(), -15);
  EXPECT_EQ(DateTime::FromParts(2024, 2, 28, 23, 59, 59).AddSeconds(1).ToInvariantString(), "02/29/2024 00:00:00");
}

TEST(DateTime, NowFollowsTheCurrentClockInUtcAndLocal) {
  ManualClock clock(DateTime::FromParts(2026, 6, 1, 12, 0, 0).UnixMicroseconds());
  // The previous clock is kept so that it can be put back. The current clock is shared, and this
  // one dies with the test.
  Clock* old = Clock::SetCurrent(&clock);
  DateTime::SetLocalOffsetOverride(TimeSpan::FromHours(3));
  EXPECT_EQ(DateTime::UtcNow().ToInvariantString(), "06/01/2026 12:00:00");
  EXPECT_EQ(DateTime::Now().ToInvariantString(), "06/01/2026 15:00:00");
  clock.Advance(61.5);
  // The clock stands at 12:01:01.5; the text drops the half second.
  EXPECT_EQ(DateTime::UtcNow().ToInvariantString(), "06/01/2026 12:01:01");
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  // Both settings would otherwise reach later tests. The checks above use EXPECT, which does not
  // return early, so this point is reached even after a failed one.
  DateTime::SetLocalOffsetOverride(std::nullopt);
  Clock::SetCurrent(old);
}

TEST(Console, CaptureCollectsByLevel) {
  ConsoleCapture capture;
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  EXPECT_EQ(capture.Count(LogType::Log), 1u);
  // Contains matches part of a message at the given level; Messages returns the full texts.
  EXPECT_TRUE(capture.Contains(LogType::Warning, "care"));
  EXPECT_FALSE(capture.Contains(LogType::Error, "hello"));
  EXPECT_EQ(capture.Messages(LogType::Error), (std::vector<std::string>{"broken"}));
}
