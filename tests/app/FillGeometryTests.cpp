// Filled UI images: the fan covers the part a fill shows, starting at its
// origin and, for radial fills, sweeping clockwise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/FillGeometry.h"

using app::FillFan;
using engine::Vector2;
using Type = engine::ui::Image::Type;
using Method = engine::ui::Image::FillMethod;

namespace {

float FanArea(const std::vector<Vector2>& fan) {
  float area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

// The bounds of the fan's points.
struct Bounds {
  float u0, v0, u1, v1;
};
Bounds BoundsOf(const std::vector<Vector2>& fan) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : fan) b = {std::min(b.u0, p.x), std::min(b.v0, p.y), std::max(b.u1, p.x), std::max(b.v1, p.y)};
  return b;
}

}  // namespace

TEST(FillGeometryTest, LinearFillsCutFromTheirOrigin) {
  struct Case {
    Type type;
    Method method;
    int origin;
    float amount;
    Bounds expected;
  };
  const Case cases[] = {
      {Type::Simple, Method::Horizontal, 0, 0.3f, {0, 0, 1, 1}},  // a simple image ignores the fill
      {Type::Filled, Method::Horizontal, 0, 0.25f, {0, 0, 0.25f, 1}},
      {Type::Filled, Method::Horizontal, 1, 0.25f, {0.75f, 0, 1, 1}},
      {Type::Filled, Method::Vertical, 0, 0.6f, {0, 0, 1, 0.6f}},
      {Type::Filled, Method::Vertical, 1, 0.6f, {0, 0.4f, 1, 1}},
      {Type::Filled, Method::Horizontal, 0, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                    << c.amount);
    auto fan = FillFan(c.type, c.method, c.origin, c.amount);
    Bounds b = BoundsOf(fan);
    EXPECT_NEAR(b.u0, c.expected.u0, 1e-5f);
    EXPECT_NEAR(b.v0, c.expected.v0, 1e-5f);
    EXPECT_NEAR(b.u1, c.expected.u1, 1e-5f);
    EXPECT_NEAR(b.v1, c.expected.v1, 1e-5f);
    EXPECT_NEAR(FanArea(fan), (c.expected.u1 - c.expected.u0) * (c.expected.v1 - c.expected.v0), 1e-5f);
  }
}

TEST(FillGeometryTest, NothingShowsAtZero) {
  for (Method m : {Method::Horizontal, Method::Vertical, Method::Radial360})
    EXPECT_TRUE(FillFan(Type::Filled, m, 0, 0).empty());
}

TEST(FillGeometryTest, RadialSweepsClockwiseFromTheOriginEdge) {
  // Origin -> the middle of its edge, and the corner 45 degrees clockwise from it.
  struct Case {
    int origin;
    Vector2 start, firstCorner;
  };
  const Case cases[] = {
      {0, {0.5f, 0}, {0, 0}},  // bottom, then bottom-left
      {1, {1, 0.5f}, {1, 0}},  // right, then bottom-right
      {2, {0.5f, 1}, {1, 1}},  // top, then top-right
      {3, {0, 0.5f}, {0, 1}},  // left, then top-left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin);
    auto fan = FillFan(Type::Filled, Method::Radial360, c.origin, 0.25f);
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_EQ(fan[0], Vector2(0.5f, 0.5f));
    EXPECT_NEAR(fan[1].x, c.start.x, 1e-5f);
    EXPECT_NEAR(fan[1].y, c.start.y, 1e-5f);
    EXPECT_NEAR(fan[2].x, c.firstCorner.x, 1e-5f);
    EXPECT_NEAR(fan[2].y, c.firstCorner.y, 1e-5f);
  }
}

TEST(FillGeometryTest, RadialAreaFollowsTheAmountAtEachEighth) {
  // Each eighth of a turn sweeps one of the square's eight equal triangles.
  for (int origin = 0; origin < 4; ++origin)
    for (int eighths = 1; eighths <= 8; ++eighths) {
      float amount = static_cast<float>(eighths) / 8;
      EXPECT_NEAR(FanArea(FillFan(Type::Filled, Method::Radial360, origin, amount)), amount, 1e-4f)
          << "origin " << origin << " amount " << amount;
    }
  // Between eighths the area does not grow linearly with the angle: it only lies between its neighbours.
  float a = FanArea(FillFan(Type::Filled, Method::Radial360, 0, 0.3f));
  EXPECT_GT(a, 0.25f);
  EXPECT_LT(a, 0.375f);
}
