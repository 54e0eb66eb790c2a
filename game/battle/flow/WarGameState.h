// The battle's state, shared by everything that reacts to its end.
#pragma once

namespace WarZone {

enum class WarGameState { NONE = 0, Start = 1, Victory = 2, Defeat = 3 };

}  // namespace WarZone
