// What finishing a running job at once costs in gems, from the seconds it
// still has: minutes = ceil(seconds / 60), gems = ceil(max(1, minutes)^0.85
// x 0.75). Every gem finish prices through here, so they all agree.
#pragma once

namespace Core {

int GemPriceForSeconds(int secondsLeft);

}  // namespace Core
