#include "game/core/audio/GameSoundClick.h"

#include "game/core/audio/AudioManager.h"

namespace Core {

void GameSoundClick::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  if (_audioManager) _audioManager->PlaySfx(gameSoundType);
}

}  // namespace Core
