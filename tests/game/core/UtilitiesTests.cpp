/*
 * Checks the static helpers for building ids, float and vector arithmetic, name casing, random
 * points and debug lines against worked values. Most tests are tables or direct calls with no
 * state between them. The random and drawing tests rely on process-wide state, which the fixture
 * resets before each test. Drawn lines are read through a DebugDrawCapture, which has to exist
 * before the draw call and collects lines while it is the innermost one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/Errors.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "game/core/utilities/BuildingIdGenerator.h"
#include "game/core/utilities/DrawExtensions.h"
#include "game/core/utilities/FloatExtensions.h"
#include "game/core/utilities/MathHelper.h"
#include "game/core/utilities/StringExtensions.h"
#include "game/core/utilities/VectorExtensions.h"

using namespace Core;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {
// Resets the process-wide engine state before each test, so a seed or capture from an earlier test
// has no influence.
class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetForTests(); }
};

// One row serves both directions: category and type as input with the id expected, or the id as
// input with the other two expected.
struct IdCase {
  int category, type, id;
};
}  // namespace

// The id is the decimal digits of the category followed by those of the type: 7 and 20 give 720.
// Category 0 adds no leading digit, so 0 and 4 give 4.
TEST_F(UtilitiesTest, BuildingIdsJoinCategoryAndTypeDigits) {
  const IdCase cases[] = {{5, 0, 50},   {3, 0, 30}, {3, 2, 32},  {9, 0, 90},
                          {1, 12, 112}, {0, 4, 4},  {0, 12, 12}, {7, 20, 720}};
  for (const auto& c : cases)
    EXPECT_EQ(BuildingIdGenerator::GenerateBuildingId(c.category, c.type), c.id) << c.category << "," << c.type;
}

// With two or more digits, the first is the category and the rest the type, so 112 reads as 1 and
// 12. A single digit is a type of category 0.
TEST_F(UtilitiesTest, BuildingIdsReadBackByTheirFirstDigit) {
  const IdCase cases[] = {{5, 0, 50},
                          {0, 7, 7},
                          {1, 12, 112},
                          {0, 0, 0},
                          // category 0 with a two-digit type does not survive the round trip
                          {1, 2, 12}};
  for (const auto& c : cases) {
    // Both start at -1, a value no valid id produces, so an output left unwritten would fail the
    // comparison.
    int category = -1, type = -1;
    BuildingIdGenerator::GetBuildingType(c.id, category, type);
    EXPECT_EQ(category, c.category) << c.id;
    EXPECT_EQ(type, c.type) << c.id;
  }
  // Categories 1 to 9 survive the round trip whatever the length of the type, because the category
  // takes exactly one digit.
  for (int category = 1; category <= 9; ++category)
    for (int type : {0, 1, 9, 10, 20, 123}) {
      int cat = -1, typ = -1;
      BuildingIdGenerator::GetBuildingType(BuildingIdGenerator::GenerateBuildingId(category, type), cat, typ);
      EXPECT_EQ(cat, category);
      EXPECT_EQ(typ, type);
    }
}

// Joining 9 and 999999999 would give 9999999999, above the int limit of 2147483647, so it throws
// instead of wrapping. Negative parts and negative ids are refused in both directions.
TEST_F(UtilitiesTest, BuildingIdsRejectNegativesAndOverflow) {
  int category = 0, type = 0;
  EXPECT_THROW(BuildingIdGenerator::GenerateBuildingId(5, -1), engine::ArgumentError);
  EXPECT_THROW(BuildingIdGenerator::GenerateBuildingId(-1, 5), engine::ArgumentError);
  EXPECT_THROW(BuildingIdGenerator::GenerateBuildingId(9, 999999999), engine::ArgumentError);
  EXPECT_THROW(BuildingIdGenerator::GetBuildingType(-12, category, type), engine::ArgumentError);
}

// Each component's difference must be below the tolerance on its own. A difference equal to the
// tolerance counts as unequal.
TEST_F(UtilitiesTest, CompareFloatIsStrictPerComponent) {
  EXPECT_TRUE(FloatExtensions::CompareFloat(Vector2(0, 0), Vector2(0.05f, 0.05f), 0.1f));
  EXPECT_FALSE(FloatExtensions::CompareFloat(Vector2(0, 0), Vector2(0.05f, 0.05f), 0.01f));
  EXPECT_FALSE(FloatExtensions::CompareFloat(Vector2(0, 0), Vector2(0.5f, 0), 0.5f));  // not below
  EXPECT_TRUE(FloatExtensions::CompareFloat(Vector3(1, 2, 3), Vector3(1, 2, 3.05f), 0.1f));
  EXPECT_FALSE(FloatExtensions::CompareFloat(Vector3(1, 2, 3), Vector3(1, 2, 3.2f), 0.1f));  // z counts
}

TEST_F(UtilitiesTest, BinomialAndBernsteinWeights) {
  // 20! needs more digits than a float holds, so both sides are the same rounded value and exact
  // equality is still right.
  EXPECT_EQ(FloatExtensions::Factorial[20], 2432902008176640000.0f);
  EXPECT_FLOAT_EQ(FloatExtensions::Binom(5, 2), 10.0f);
  EXPECT_FLOAT_EQ(FloatExtensions::Binom(20, 10), 184756.0f);
  // Two choices times 0.5 times 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(FloatExtensions::Bernstein(0.5f, 2, 1), 0.5f);
  // At t = 0 the first weight must be 1, which needs zero to the power zero to count as 1.
  EXPECT_FLOAT_EQ(FloatExtensions::Bernstein(0.0f, 3, 0), 1.0f);
  // The weights of one degree add up to 1 for any t, here for the five weights of degree 4.
  float sum = 0;
  for (int v = 0; v <= 4; ++v) sum += FloatExtensions::Bernstein(0.3f, 4, v);
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
  // 20 is the highest n accepted, the last factorial checked above, and k may not exceed n.
  EXPECT_THROW(FloatExtensions::Binom(21, 1), engine::ArgumentError);
  EXPECT_THROW(FloatExtensions::Binom(3, 4), engine::ArgumentError);
}

// Input outside the source range is extrapolated: 20 on 0..10 lies at twice the range, so it maps
// to 100 + 2 * 100 = 300. A target range that runs downwards works too, turning 0.25 into 0.75.
TEST_F(UtilitiesTest, FloatRemapIsLinearAndUnclamped) {
  EXPECT_FLOAT_EQ(FloatExtensions::FloatRemap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(FloatExtensions::FloatRemap(20, 0, 10, 100, 200), 300);
  EXPECT_FLOAT_EQ(FloatExtensions::FloatRemap(0.25f, 0, 1, 1, 0), 0.75f);
}

// Exact halves go to the even neighbour: 2.5 to 2 but 3.5 to 4, and -2.5 to -2. A Vector3 loses
// its height and its z becomes the grid's y; ConvertToBuildPosition does the reverse with height
// 0.
TEST_F(UtilitiesTest, GridRoundingTakesHalvesToEven) {
  EXPECT_EQ(VectorExtensions::RoundToIntForMapNode(Vector3(2.5f, 7, -0.5f)), Vector2Int(2, 0));
  EXPECT_EQ(VectorExtensions::RoundToIntForMapNode(Vector2(3.5f, -2.5f)), Vector2Int(4, -2));
  EXPECT_EQ(VectorExtensions::ConvertToMidPoint(Vector3(10.49f, 3, 1.5f)), Vector2Int(10, 2));
  EXPECT_EQ(VectorExtensions::ConvertToBuildPosition(Vector2Int(3, 4)), engine::Vector3Int(3, 0, 4));
}

// Anything but ASCII letters and digits separates words and is dropped, including both bytes of
// the accented letter. Each word gets a capital and lower-case rest, and a letter after a digit is
// capitalised as well, so "2d" becomes "2D". Input with separators alone gives an empty string.
TEST_F(UtilitiesTest, ToPascalCase) {
  const std::pair<const char*, const char*> cases[] = {{"gold_storage", "GoldStorage"},
                                                       {"GOLD STORAGE", "GoldStorage"},
                                                       {"  army--camp  ", "ArmyCamp"},
                                                       {"x-bow 2d", "XBow2D"},
                                                       {"", ""},
                                                       {"   ", ""},
                                                       {"__", ""},
                                                       {"caf\xc3\xa9 bar", "CafBar"},
                                                       {"town hall1", "TownHall1"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(StringExtensions::ToPascalCase(in), out) << in;
}

TEST_F(UtilitiesTest, CircleInRandomPointStaysOnTheDisc) {
  const Vector3 center(4, 2, -3);
  // Set once a point lands beyond three quarters of the radius. Without this check, points that
  // all sat near the centre would pass.
  bool farOut = false;
  for (int i = 0; i < 500; ++i) {
    Vector3 p = MathHelper::CircleInRandomPoint(center, 2.0f);
    EXPECT_EQ(p.y, center.y);
    float d = std::hypot(p.x - center.x, p.z - center.z);
    // The small allowance covers float rounding for points on the rim.
    EXPECT_LE(d, 2.0f + 1e-5f);
    farOut = farOut || d > 1.5f;
  }
  EXPECT_TRUE(farOut);
  // The same seed before both calls must give the same point, which shows that the helper draws
  // from the engine's generator.
  engine::Random::InitState(42);
  Vector3 a = MathHelper::CircleInRandomPoint(center, 1.0f);
  engine::Random::InitState(42);
  EXPECT_EQ(MathHelper::CircleInRandomPoint(center, 1.0f), a);
}

TEST_F(UtilitiesTest, DebugDrawingWithoutACaptureDrawsNothing) {
  DrawExtensions::DrawCube(Vector3(0, 0, 0), 1, engine::Color::red());  // must be harmless
  // Opened after the draw, so it would also reveal lines that had been kept back for a later
  // capture.
  engine::DebugDrawCapture capture;
  EXPECT_TRUE(capture.lines().empty());
}

// The square lies flat at its centre's height, with four edges of the given size. The cube has
// twelve edges.
TEST_F(UtilitiesTest, DrawSquareAndCubeEdges) {
  engine::DebugDrawCapture capture;
  DrawExtensions::DrawSquare(Vector3(1, 5, 1), 2, engine::Color::green(), 3);
  ASSERT_EQ(capture.lines().size(), 4u);
  for (const auto& line : capture.lines()) {
    EXPECT_FLOAT_EQ(Vector3::Distance(line.start, line.end), 2);
    EXPECT_EQ(line.start.y, 5);
    EXPECT_EQ(line.end.y, 5);
    EXPECT_EQ(line.duration, 3);
    EXPECT_EQ(line.color, engine::Color::green());
  }
  EXPECT_EQ(capture.lines().front().start, capture.lines().back().end);  // closed

  engine::DebugDrawCapture cube;
  DrawExtensions::DrawCube(Vector3(0, 0, 0), 2, engine::Color::red());
  ASSERT_EQ(cube.lines().size(), 12u);
  for (const auto& line : cube.lines()) {
    EXPECT_FLOAT_EQ(Vector3::Distance(line.start, line.end), 2);
    // A cube of size 2 around the origin has each corner coordinate at +1 or -1, so a shifted or
    // wrongly scaled cube would fail here.
    for (float c : {line.start.x, line.start.y, line.start.z}) EXPECT_EQ(std::fabs(c), 1);
  }
  EXPECT_TRUE(capture.lines().size() == 4u);  // the inner capture took the cube
}

// Four segments at radius 2 turn 90 degrees each, so the first line runs from (0, 1, 2) to x = 2.
// The last line must end where the first began.
TEST_F(UtilitiesTest, CirclesAreClosedPolylines) {
  engine::DebugDrawCapture capture;
  DrawExtensions::CircleMethod(Vector3(0, 1, 0), 4, 2, engine::Color::blue(), 0);
  ASSERT_EQ(capture.lines().size(), 4u);
  EXPECT_EQ(capture.lines()[0].start, Vector3(0, 1, 2));  // a = 0: x from sin, z from cos
  EXPECT_NEAR(capture.lines()[0].end.x, 2, 1e-5f);
  // Compared with a tolerance, because the last angle is a full turn and its sine and cosine do
  // not come out exact.
  EXPECT_NEAR(capture.lines()[3].end.x, capture.lines()[0].start.x, 1e-5f);
  EXPECT_NEAR(capture.lines()[3].end.z, capture.lines()[0].start.z, 1e-5f);

  engine::DebugDrawCapture rings;
  DrawExtensions::DrawCircleMethod(Vector3(0, 0, 0), 16, 3, engine::Color::blue(), 0);
  EXPECT_EQ(rings.lines().size(), 16u + 5u * 8u);
  // Zero segments must draw nothing and not divide by zero; the count stays at 16 + 40 = 56.
  DrawExtensions::CircleMethod(Vector3(0, 0, 0), 0, 1, engine::Color::blue(), 0);
  EXPECT_EQ(rings.lines().size(), 56u);
}
