// Plays a sound when its interface object is pressed (pointer down).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/audio/GameSoundType.h"

namespace Core {

class AudioManager;

class GameSoundClick final : public engine::MonoBehaviour, public engine::ui::IPointerDownHandler {
 public:
  void Construct(AudioManager* audioManager) { _audioManager = audioManager; }
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;

  GameSoundType gameSoundType = GameSoundType::DefaultTap;

 private:
  AudioManager* _audioManager = nullptr;
};

}  // namespace Core
