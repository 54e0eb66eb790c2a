/*
 * Passes the authored sound type on, doing nothing without an audio manager.
 */
#include "game/startup/audio/GameSoundComponent.h"

#include "game/startup/audio/AudioManager.h"

namespace Core {

void GameSoundComponent::PlaySfx() {
  if (_audioManager) _audioManager->PlaySfx(gameSoundType);
}

}  // namespace Core
