// Near-equality of vectors for EXPECT_TRUE / ASSERT_TRUE: every coordinate
// within `eps`; a miss prints both vectors.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

// Both overloads test each axis on its own rather than the distance, so an offset of 0.0009 on all
// three axes passes at the default `eps`, though its length is about 0.0016.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float eps = 1e-3f) {
  if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps &&
      std::abs(actual.z - expected.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << eps << " of " << expected;
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected, float eps = 1e-3f) {
  // A NaN difference fails `<=`, so a NaN coordinate, or equal infinities on both sides, ends in
  // the failure below.
  if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << eps << " of " << expected;
}
