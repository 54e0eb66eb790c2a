/*
 * Links each slider to the audio manager in both directions: Start pushes the saved volume into
 * the slider, and later slider changes go back through the handlers to the bus and the saved data.
 */
#include "game/startup/audio/AudioSettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/startup/audio/AudioManager.h"

namespace Core {

namespace {
void ShowWhenSilent(engine::GameObject* icon, float value) {
  if (icon) icon->SetActive(value == 0);
}
}  // namespace

void AudioSettingsUI::Construct(AudioManager* audioManager) { _audioManager = audioManager; }

// Listeners are added before the values are set, so a slider that changes here already runs its
// handler. Without an audio manager the sliders keep their values, and only the icons react to
// them.
void AudioSettingsUI::Start() {
  if (musicSlider) {
    _subscriptions.push_back(musicSlider->onValueChanged.Add([this](float value) { MusicValueChanged(value); }));
  }
  if (sfxSlider) {
    _subscriptions.push_back(sfxSlider->onValueChanged.Add([this](float value) { SfxValueChanged(value); }));
  }
  if (!_audioManager) return;
  // A slider already at the saved value raises nothing; its icon is set here then.
  if (musicSlider) {
    musicSlider->setValue(_audioManager->GetMusicVolume());
    ShowWhenSilent(musicOffIcon, musicSlider->value());
  }
  if (sfxSlider) {
    sfxSlider->setValue(_audioManager->GetSfxVolume());
    ShowWhenSilent(sfxOffIcon, sfxSlider->value());
  }
}

// The listeners capture this, so they must end before the component does.
void AudioSettingsUI::OnDestroy() { _subscriptions.clear(); }

void AudioSettingsUI::MusicValueChanged(float value) {
  ShowWhenSilent(musicOffIcon, value);
  if (_audioManager) _audioManager->OnUpdateMusicVolume(value);
}

void AudioSettingsUI::SfxValueChanged(float value) {
  ShowWhenSilent(sfxOffIcon, value);
  if (_audioManager) _audioManager->OnUpdateSfxVolume(value);
}

}  // namespace Core
