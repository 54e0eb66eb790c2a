#include "engine/core/Random.h"

namespace engine {

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection sampling keeps the draw uniform for any span.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = gen_();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  uint64_t bits = gen_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float RandomSource::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

RandomSource& Random::Source() {
  static RandomSource source;
  return source;
}

}  // namespace engine
