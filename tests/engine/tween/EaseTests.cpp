/*
 * Checks the easing curves as plain functions of time from 0 to 1, and then that a running tween
 * applies them. The second part needs the fixture, whose Frames steps the app in quarter seconds.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenTest;

TEST(EaseTest, EveryCurveEndsExactlyAndPassesItsMidpoint) {
  struct Case {
    Ease ease;
    float mid;  // at t = 0.5, from the standard formulas
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
      {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},  {Ease::OutFlash, 0.92387953f},
  };
  // A curve added to Ease without a row in this table fails here.
  ASSERT_EQ(std::size(cases), EnumCount<Ease>());
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.ease));
    // The ends are compared exactly, because a tween must land on its end value without a rounding
    // error.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    // Outside the pass the curve holds its ends.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f);
  }
  EXPECT_EQ(EnumParse<Ease>("OutBack"), Ease::OutBack);
}

TEST_F(TweenTest, TweensEaseOutQuadUnlessTold) {
  float plain = 0, linear = 0;
  To<float>([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f);
  To<float>([&] { return linear; }, [&](float v) { linear = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  // Two frames are half of the one-second tween. OutQuad gives 1 - (1 - 0.5)² = 0.75 there,
  // against 0.5 for the linear one.
  EXPECT_FLOAT_EQ(plain, 0.75f);
  EXPECT_FLOAT_EQ(linear, 0.5f);
}
