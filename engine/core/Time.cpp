/*
 * Measures real time from realStart, subtracting in double before any narrowing to float.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"

namespace engine {

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return Clock::Current().RealSeconds() - s_.realStart; }

}  // namespace engine
