/*
 * Adds the four authored parts into one number of seconds, from which both texts are made. The
 * parts need not be normalised: 90 minutes equals 1 hour 30 minutes, 5400 seconds.
 */
#include "game/data/static/BuildTime.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Json.h"
#include "game/core/timers/DurationText.h"

namespace Global::Data {

int BuildTime::TotalSeconds() const {
  // In 64 bits first: a table typo of many days must not overflow.
  int64_t total = static_cast<int64_t>(seconds) + 60LL * minutes + 3600LL * hours + 86400LL * days;
  // 30000 days make 2592000000 seconds, above the int maximum, so the result is 2147483647 instead
  // of a wrapped negative number.
  total = std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return static_cast<int>(total);
}

std::string BuildTime::GetStringForStaticDate() const {
  return Core::IntExtensions::ConvertToStaticBuildingDate(TotalSeconds());
}

std::string BuildTime::GetStringForDynamicDate() const {
  return Core::IntExtensions::ConvertToBuildingDate(TotalSeconds());
}

void BuildTime::FromJson(const engine::Json& json) {
  engine::json::Read(json, "days", days);
  engine::json::Read(json, "hours", hours);
  engine::json::Read(json, "minutes", minutes);
  engine::json::Read(json, "seconds", seconds);
}

}  // namespace Global::Data
