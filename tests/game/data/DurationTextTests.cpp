/*
 * Pins the text and number forms of durations. One table of second counts feeds both the int and
 * the float formatters, so the two must agree on its strings; further tests cover what floats add:
 * fractions, NaN and values beyond int. The LeftTime tests build a value either from four parts or
 * from an engine::TimeSpan and check its components against its totals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/timers/DurationText.h"
#include "game/core/timers/LeftTime.h"

using namespace Core;

namespace {
struct DurationCase {
  int seconds;
  const char* running;
  const char* catalogue;
};

// The running form keeps the seconds even at zero, while the catalogue form drops zero seconds and
// is empty for 0 and -5. With days present, zero minutes are left out: 86400 gives "1d, 0h, 0s",
// but 86460 gives "1d, 0h, 1m, 0s".
const DurationCase kTable[] = {
    {0, "0s", ""},
    {30, "30s", "30s"},
    {59, "59s", "59s"},
    {60, "1m, 0s", "1m"},
    {90, "1m, 30s", "1m, 30s"},
    {3600, "1h, 0m, 0s", "1h, 0m"},
    {3660, "1h, 1m, 0s", "1h, 1m"},
    {7230, "2h, 0m, 30s", "2h, 0m, 30s"},
    {86400, "1d, 0h, 0s", "1d, 0h"},
    {86401, "1d, 0h, 1s", "1d, 0h, 1s"},
    {86460, "1d, 0h, 1m, 0s", "1d, 0h, 1m"},
    {90061, "1d, 1h, 1m, 1s", "1d, 1h, 1m, 1s"},
    {-5, "-5s", ""},
};
}  // namespace

TEST(DurationTextTest, IntFormsGiveTheTable) {
  for (const auto& c : kTable) {
    EXPECT_EQ(IntExtensions::ConvertToBuildingDate(c.seconds), c.running) << c.seconds;
    EXPECT_EQ(IntExtensions::ConvertToStaticBuildingDate(c.seconds), c.catalogue) << c.seconds;
  }
}

TEST(DurationTextTest, FloatFormsGiveTheTable) {
  for (const auto& c : kTable) {
    auto seconds = static_cast<float>(c.seconds);
    EXPECT_EQ(FloatExtensions::ConvertToDate(seconds), c.running) << c.seconds;
    EXPECT_EQ(FloatExtensions::ConvertToStaticDate(seconds), c.catalogue) << c.seconds;
  }
}

TEST(DurationTextTest, FloatFormsCutFractionsOfASecond) {
  EXPECT_EQ(FloatExtensions::ConvertToDate(90.75f), "1m, 30s");
  // Cut, not rounded: rounding would give 60 and so "1m, 0s".
  EXPECT_EQ(FloatExtensions::ConvertToDate(59.9f), "59s");
  EXPECT_EQ(FloatExtensions::ConvertToStaticDate(0.5f), "");
  EXPECT_EQ(FloatExtensions::ConvertToStaticDate(3600.4f), "1h, 0m");
}

TEST(DurationTextTest, FloatFormsStayDefinedOutsideTheIntRange) {
  EXPECT_EQ(FloatExtensions::ConvertToDate(std::nanf("")), "0s");
  EXPECT_EQ(FloatExtensions::ConvertToStaticDate(std::nanf("")), "");
  std::string huge = FloatExtensions::ConvertToDate(1e30f);
  EXPECT_EQ(huge.back(), 's');
  EXPECT_NE(huge.find("d, "), std::string::npos);
}

TEST(LeftTimeTest, PartsGiveTheirTotals) {
  LeftTime t(1, 2, 3, 4);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  // 1440 + 120 + 3 = 1563: built from parts, the total minutes leave the 4 seconds out.
  EXPECT_DOUBLE_EQ(t.TotalMinutes(), 1563.0);
  EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.0);
  // Parts are stored as given, not normalised.
  LeftTime loose(0, 0, 0, 150);
  EXPECT_EQ(loose.Seconds(), 150);
  EXPECT_DOUBLE_EQ(loose.TotalMinutes(), 0.0);
  EXPECT_DOUBLE_EQ(loose.TotalSeconds(), 150.0);
}

TEST(LeftTimeTest, LargePartsDoNotOverflow) {
  LeftTime t(30000, 0, 0, 0);
  EXPECT_DOUBLE_EQ(t.TotalMinutes(), 30000.0 * 1440.0);
  // 30000 * 86400 = 2592000000 is above the int maximum of 2147483647, so the sum cannot be done
  // in int.
  EXPECT_DOUBLE_EQ(t.TotalSeconds(), 30000.0 * 86400.0);
}

TEST(LeftTimeTest, SpansSplitIntoComponentsWithExactTotals) {
  LeftTime t(engine::TimeSpan(1, 2, 3, 4) + engine::TimeSpan::FromMilliseconds(500));
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.5);
  // Built from a span, the total minutes include the seconds and their fraction, unlike the
  // four-part form above.
  EXPECT_DOUBLE_EQ(t.TotalMinutes(), 93784.5 / 60.0);

  LeftTime over(engine::TimeSpan::FromHours(30));
  EXPECT_EQ(over.Days(), 1);
  EXPECT_EQ(over.Hours(), 6);
  EXPECT_DOUBLE_EQ(over.TotalMinutes(), 1800.0);

  LeftTime negative(-engine::TimeSpan::FromSeconds(90));
  EXPECT_EQ(negative.Days(), 0);
  // Both components carry the sign: -90 s splits into -1 minute and -30 seconds.
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -30);
  EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -90.0);
  EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -1.5);
}
