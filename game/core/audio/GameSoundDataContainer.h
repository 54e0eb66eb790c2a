// The sound table: a data asset mapping each GameSoundType to the event that
// plays it. The game data container holds the one table in use.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"
#include "game/core/audio/GameSoundData.h"
#include "game/core/audio/GameSoundType.h"

namespace Core {

class GameSoundDataContainer final : public engine::ScriptableObject {
 public:
  // The reference of the first row of that type; none when no row has it.
  AudioEventReference* GetReference(GameSoundType soundType) const;

  // "gameSounds": a list of {"soundType": number, "reference": an
  // AudioEventReference by path or inline}.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<GameSoundData> gameSounds;
};

}  // namespace Core
