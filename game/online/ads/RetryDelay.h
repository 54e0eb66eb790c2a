// The wait before a failed full-screen load is tried again.
#pragma once

#include <algorithm>
#include <cstdint>

namespace AdvertisementSystem {

// 2 to the power of min(6, attempt) seconds: 2, 4, 8, 16, 32, then 64.
inline float RetryDelaySeconds(int32_t attempt) { return static_cast<float>(1 << std::clamp<int32_t>(attempt, 0, 6)); }

}  // namespace AdvertisementSystem
