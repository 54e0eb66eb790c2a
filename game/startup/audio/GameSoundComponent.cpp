#include "game/core/audio/GameSoundComponent.h"

#include "game/core/audio/AudioManager.h"

namespace Core {

void GameSoundComponent::PlaySfx() {
  if (_audioManager) _audioManager->PlaySfx(gameSoundType);
}

}  // namespace Core
