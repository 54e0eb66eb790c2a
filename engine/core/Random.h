// Seedable random numbers. Whole-number ranges include the lower end and
// exclude the upper end (equal ends give the lower end); real ranges include
// both ends. `Random` is the process-wide source; `RandomSource` an own one.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed5eedULL) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  // [lo, hi); lo when hi <= lo.
  int Range(int lo, int hi);
  // [lo, hi], in either order.
  float Range(float lo, float hi);
  // [0, 1].
  float Value();

 private:
  std::mt19937_64 gen_;
};

class Random {
 public:
  static void InitState(uint64_t seed) { Source().Seed(seed); }
  static int Range(int lo, int hi) { return Source().Range(lo, hi); }
  static float Range(float lo, float hi) { return Source().Range(lo, hi); }
  static float value() { return Source().Value(); }
  static RandomSource& Source();
};

}  // namespace engine
