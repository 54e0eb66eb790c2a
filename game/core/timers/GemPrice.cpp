/*
 * Rounds the remaining time up to whole minutes and prices them on a curve that flattens as they
 * grow.
 */
#include "game/core/timers/GemPrice.h"

#include <algorithm>
#include <cmath>

namespace Core {

int GemPriceForSeconds(int secondsLeft) {
  const long long seconds = std::max(0, secondsLeft);
  // 61 s gives 2 minutes, then about 1.35, so 2 gems.
  const long long minutes = std::max(1LL, (seconds + 59) / 60);
  return static_cast<int>(std::ceil(std::pow(static_cast<double>(minutes), 0.85) * 0.75));
}

}  // namespace Core
