// The audio-volume item of the local save; the audio manager reads the
// volumes at start and stores slider changes here.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/dynamic/AudioVolumeData.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

class AudioVolumeDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  // Throws engine::ArgumentError for a volume that is not a finite number.
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // Both volumes at 1.0.
  void CreateCleanData() override;

  // Store the volume, then raise OnDataUpdated.
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);

  Global::Data::AudioVolumeData& AudioVolumeData() { return audioVolumeData; }
  const Global::Data::AudioVolumeData& AudioVolumeData() const { return audioVolumeData; }

  // "audioVolumeData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  Global::Data::AudioVolumeData audioVolumeData;
};

}  // namespace Global::Data
