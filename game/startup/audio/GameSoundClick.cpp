/*
 * Forwards a press to the audio manager, and stays silent until Construct has supplied one.
 */
#include "game/startup/audio/GameSoundClick.h"

#include "game/startup/audio/AudioManager.h"

namespace Core {

void GameSoundClick::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  if (_audioManager) _audioManager->PlaySfx(gameSoundType);
}

}  // namespace Core
