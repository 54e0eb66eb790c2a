/*
 * Keeps both volumes in one record that is written as JSON text, loaded, reset or changed through
 * the setters; of these, only the setters raise the change event.
 */
#include "game/data/dynamic/AudioVolumeDataProvider.h"

#include "game/data/save/LocalDataJson.h"

namespace Global::Data {

std::string AudioVolumeDataProvider::GetDataJson() const { return engine::json::Dump(audioVolumeData.ToJson()); }

void AudioVolumeDataProvider::LoadDataJson(const std::string& data) {
  // Filled apart and assigned last, so that an exception during parsing leaves the current volumes
  // as they were.
  Global::Data::AudioVolumeData parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  audioVolumeData = parsed;
}

void AudioVolumeDataProvider::CreateCleanData() {
  audioVolumeData.musicVolume = 1.0f;
  audioVolumeData.soundVolume = 1.0f;
}

void AudioVolumeDataProvider::SetMusicVolume(float volume) {
  audioVolumeData.musicVolume = volume;
  onDataUpdated_.Invoke();
}

void AudioVolumeDataProvider::SetSoundVolume(float volume) {
  audioVolumeData.soundVolume = volume;
  onDataUpdated_.Invoke();
}

void AudioVolumeDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "audioVolumeData", audioVolumeData);
}

}  // namespace Global::Data
