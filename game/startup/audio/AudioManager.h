// The one place where the game plays sound: the village and battle music (one
// at a time), fire-and-forget effects, and the music and effects bus volumes,
// which it takes from and stores in the player's saved audio volumes.
//
// A plain service bound project-wide; the scene loader runs Initialize() when it
// begins, before the player's data is loaded, and ApplySavedVolumes() before
// each village music, once the data is there. A second Initialize only looks
// the buses up again and re-applies the saved volumes.
//
// A sound without a row in the sound table is a data error: it plays nothing
// and writes one console warning per sound type.
#pragma once

#include <set>

#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/Guid.h"
#include "game/core/audio/GameSoundType.h"

namespace Global::Data {
class AudioVolumeDataProvider;
class GameDataContainer;
}  // namespace Global::Data

namespace Core {

class AudioEventReference;
class GameSoundDataContainer;

class AudioManager {
 public:
  static constexpr const char* kSfxBusPath = "bus:/SFX";
  static constexpr const char* kMusicBusPath = "bus:/MUSIC";

  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  // Opens the two buses and sets them to the saved volumes.
  void Initialize();
  // Sets the open buses to the saved volumes.
  void ApplySavedVolumes();

  // Stops the music that plays (letting it fade out) and starts the village's,
  // respectively the battle's, from its beginning.
  void MainMusic();
  void AttackMusic();
  // Plays the sound once at the world origin.
  void PlaySfx(GameSoundType soundType);

  // The saved volumes (1 when no provider is set).
  float GetMusicVolume() const;
  float GetSfxVolume() const;
  // Set the bus volume now (no bus before Initialize) and store the value.
  void OnUpdateMusicVolume(float volume);
  void OnUpdateSfxVolume(float volume);

 private:
  void PlayMusic(GameSoundType soundType);
  // The table's reference for the type; warns (once per type) when there is none.
  const AudioEventReference* Reference(GameSoundType soundType);

  Global::Data::AudioVolumeDataProvider* _audioVolumeDataProvider = nullptr;
  GameSoundDataContainer* _gameSoundDataContainer = nullptr;
  engine::audio::Bus _sfxBus;
  engine::audio::Bus _musicBus;
  engine::audio::EventInstance _musicInstance;
  // Kept for inspection; nothing reads it.
  engine::audio::Guid _currentMusicEvent;
  std::set<GameSoundType> warnedTypes_;
};

}  // namespace Core
