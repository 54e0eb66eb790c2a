// The gem price of finishing a running timer at once, from the seconds left
// when the player asks: minutes = ceil(seconds / 60), gems =
// ceil(max(1, minutes)^0.85 x 0.75). Every gem finish prices itself here.
#pragma once

namespace Core {

// At least 1, also for nothing or less left.
int GemPriceForSeconds(int secondsLeft);

}  // namespace Core
