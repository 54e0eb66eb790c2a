/*
 * Compares vectors within a tolerance, computes curve weights and remaps ranges. Bernstein gets
 * its coefficient from Binom, which reads the factorial table, so Binom's limits on n and v bind
 * Bernstein too.
 */
#include "game/core/utilities/FloatExtensions.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace Core::FloatExtensions {

bool CompareFloat(engine::Vector3 p1, engine::Vector3 p2, float tolerance) {
  return std::fabs(p1.x - p2.x) < tolerance && std::fabs(p1.y - p2.y) < tolerance && std::fabs(p1.z - p2.z) < tolerance;
}

bool CompareFloat(engine::Vector2 p1, engine::Vector2 p2, float tolerance) {
  return std::fabs(p1.x - p2.x) < tolerance && std::fabs(p1.y - p2.y) < tolerance;
}

float Binom(int upper, int lower) {
  // These bounds also keep all three table indexes within 0 to 20.
  if (lower < 0 || lower > upper || upper > 20) throw engine::ArgumentError("Binom needs 0 <= lower <= upper <= 20");
  return Factorial[static_cast<size_t>(upper)] /
         (Factorial[static_cast<size_t>(lower)] * Factorial[static_cast<size_t>(upper - lower)]);
}

// For t = 0.25, n = 2, v = 1 this gives 2 * 0.25 * 0.75 = 0.375.
float Bernstein(float t, int n, int v) {
  float rest = 1.0f - t;
  return Binom(n, v) * static_cast<float>(std::pow(static_cast<double>(t), v)) *
         static_cast<float>(std::pow(static_cast<double>(rest), n - v));
}

// from1 and to1 must differ, since their difference is the divisor.
float FloatRemap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace Core::FloatExtensions
