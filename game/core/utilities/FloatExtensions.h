// Float helpers: tolerance comparison of vectors, binomial and Bernstein
// weights from a single-precision factorial table, and linear remapping.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Core::FloatExtensions {

namespace detail {
constexpr std::array<float, 21> MakeFactorials() {
  std::array<float, 21> table{};
  uint64_t f = 1;
  for (int k = 0; k <= 20; ++k) {
    if (k > 0) f *= static_cast<uint64_t>(k);
    table[static_cast<size_t>(k)] = static_cast<float>(f);
  }
  return table;
}
}  // namespace detail

// k! for k = 0..20.
inline constexpr std::array<float, 21> Factorial = detail::MakeFactorials();

// True when every component differs by strictly less than tolerance.
bool CompareFloat(engine::Vector3 p1, engine::Vector3 p2, float tolerance);
bool CompareFloat(engine::Vector2 p1, engine::Vector2 p2, float tolerance);

// upper! / (lower! (upper - lower)!); needs 0 <= lower <= upper <= 20, else
// engine::ArgumentError.
float Binom(int upper, int lower);
// Binom(n, v) t^v (1 - t)^(n - v), the powers taken in double precision.
float Bernstein(float t, int n, int v);
// Maps value from [from1, to1] onto [from2, to2], unclamped.
float FloatRemap(float value, float from1, float to1, float from2, float to2);

}  // namespace Core::FloatExtensions
