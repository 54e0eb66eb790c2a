/*
 * Turns sound types into audio events through the sound table, and keeps the two bus volumes in
 * step with the saved ones. Construct must come before Initialize, because the saved volumes are
 * read through the provider it stores. Music is held as an instance so that the next track can
 * stop it, while effects are started and forgotten.
 */
#include "game/startup/audio/AudioManager.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Console.h"
#include "engine/core/Math.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"

namespace Core {

void AudioManager::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  _audioVolumeDataProvider = gameDataContainer->audioVolumeDataProvider;
  _gameSoundDataContainer = gameDataContainer->gameSoundDataContainer;
}

void AudioManager::Initialize() {
  auto& audio = engine::audio::AudioSystem::Current();
  _sfxBus = audio.GetBus(kSfxBusPath);
  _musicBus = audio.GetBus(kMusicBusPath);
  ApplySavedVolumes();
}

void AudioManager::ApplySavedVolumes() {
  _sfxBus.setVolume(GetSfxVolume());
  _musicBus.setVolume(GetMusicVolume());
}

void AudioManager::MainMusic() { PlayMusic(GameSoundType::MainMusic); }

void AudioManager::AttackMusic() { PlayMusic(GameSoundType::AttackMusic); }

void AudioManager::PlayMusic(GameSoundType soundType) {
  // The old music ends even when the new one cannot play: it belongs to the scene that went.
  if (_musicInstance.isValid()) {
    // The stop is requested before the handle is released, since the member is about to be
    // overwritten and the old track could no longer be reached.
    _musicInstance.stop(engine::audio::StopMode::AllowFadeOut);
    _musicInstance.release();
  }
  const AudioEventReference* reference = Reference(soundType);
  if (!reference) return;
  _currentMusicEvent = reference->EventRef();
  _musicInstance = engine::audio::AudioSystem::Current().CreateInstance(_currentMusicEvent);
  _musicInstance.start();
}

void AudioManager::PlaySfx(GameSoundType soundType) {
  const AudioEventReference* reference = Reference(soundType);
  if (!reference) return;
  engine::audio::AudioSystem::Current().PlayOneShot(reference->EventRef(), engine::Vector3::zero());
}

float AudioManager::GetMusicVolume() const {
  return _audioVolumeDataProvider ? _audioVolumeDataProvider->AudioVolumeData().musicVolume : 1.0f;
}

float AudioManager::GetSfxVolume() const {
  return _audioVolumeDataProvider ? _audioVolumeDataProvider->AudioVolumeData().soundVolume : 1.0f;
}

// The bus changes even without a provider, but the value is then not stored and GetMusicVolume
// keeps answering 1.
void AudioManager::OnUpdateMusicVolume(float volume) {
  _musicBus.setVolume(volume);
  if (_audioVolumeDataProvider) _audioVolumeDataProvider->SetMusicVolume(volume);
}

void AudioManager::OnUpdateSfxVolume(float volume) {
  _sfxBus.setVolume(volume);
  if (_audioVolumeDataProvider) _audioVolumeDataProvider->SetSoundVolume(volume);
}

const AudioEventReference* AudioManager::Reference(GameSoundType soundType) {
  const AudioEventReference* reference =
      _gameSoundDataContainer ? _gameSoundDataContainer->GetReference(soundType) : nullptr;
  // The insert runs only when the reference is missing, and its result is true only the first
  // time: a first miss for AttackMusic logs, a second finds the type in the set and stays silent.
  if (!reference && warnedTypes_.insert(soundType).second)
    engine::Debug::LogWarning("AudioManager: the sound table has no event for " + engine::EnumName(soundType));
  return reference;
}

}  // namespace Core
