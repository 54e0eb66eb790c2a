// One row of the sound table: a sound and the event that plays it.
#pragma once

#include "game/core/audio/GameSoundType.h"

namespace Core {

class AudioEventReference;

struct GameSoundData {
  GameSoundType soundType = GameSoundType::None;
  // Owned by the asset database; none when the row names no event.
  AudioEventReference* reference = nullptr;
};

}  // namespace Core
