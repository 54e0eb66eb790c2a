// Plays a sound when a scene event (a button's click, say) calls PlaySfx.
#pragma once

#include "engine/core/Component.h"
#include "game/core/audio/GameSoundType.h"

namespace Core {

class AudioManager;

class GameSoundComponent final : public engine::MonoBehaviour {
 public:
  void Construct(AudioManager* audioManager) { _audioManager = audioManager; }
  void PlaySfx();

  GameSoundType gameSoundType = GameSoundType::None;

 private:
  AudioManager* _audioManager = nullptr;
};

}  // namespace Core
