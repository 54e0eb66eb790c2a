// The gem price of finishing a running timer, from the seconds left.
#include <gtest/gtest.h>

#include "game/core/timers/GemPrice.h"

namespace {

TEST(GemPriceTest, PricesTheWholeMinutesLeft) {
  struct Case {
    int secondsLeft;
    int gems;
  };
  const Case cases[] = {
      {60, 1},            // one minute: 0.75, up to 1
      {61, 2},            // a second over is a second minute: 2^0.85 x 0.75 = 1.35
      {120, 2},           // still two minutes
      {3600, 25},         // an hour: 60^0.85 x 0.75 = 24.35
      {86400, 363},       // a day: 1440^0.85 x 0.75 = 362.6
      {1, 1},             // under a minute costs a minute
      {0, 1},             // nothing left still costs the least price
      {-30, 1},           // a timer past its end
      {7 * 86400, 1897},  // a week: 10080^0.85 x 0.75 = 1896.7
  };
  for (const Case& c : cases) EXPECT_EQ(Core::GemPriceForSeconds(c.secondsLeft), c.gems) << c.secondsLeft << " s";
}

}  // namespace
