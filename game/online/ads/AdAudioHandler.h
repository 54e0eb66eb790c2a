// Hooks the game's audio to full-screen ads: once the advertisement service
// is ready, the displays of rewarded and interstitial ads pause it and their
// hides resume it. Every subscription ends with the component.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ads {
struct AdInfo;
}

namespace AdvertisementSystem {

class AdAudioHandler final : public engine::MonoBehaviour {
 public:
  void OnSdkInitialized();
  // Nothing yet: the game's audio plays on under an ad.
  void PauseGameAudio(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
  void ResumeGameAudio(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription initializedHandler_;
  std::vector<engine::Subscription> audioHandlers_;
};

}  // namespace AdvertisementSystem
