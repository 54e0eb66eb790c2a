// The settings widget's two volume sliders (music and effects) with their
// "off" icons, shown while the matching volume is 0. Before its first frame
// it listens to the sliders and sets them to the saved volumes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
}

namespace Core {

class AudioManager;

class AudioSettingsUI final : public engine::MonoBehaviour {
 public:
  void Construct(AudioManager* audioManager);

  // Slider listeners: show the off icon exactly at 0, then set and store the volume.
  void MusicValueChanged(float value);
  void SfxValueChanged(float value);

  engine::ui::Slider* musicSlider = nullptr;
  engine::ui::Slider* sfxSlider = nullptr;
  engine::GameObject* musicOffIcon = nullptr;
  engine::GameObject* sfxOffIcon = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  AudioManager* _audioManager = nullptr;
  // The slider listeners; the sliders may outlive this.
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Core
