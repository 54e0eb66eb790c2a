/*
 * Waits for the advertisement service's ready event, then ties the displayed and hidden events of
 * interstitial and rewarded ads to two methods. Awake makes the first subscription,
 * OnSdkInitialized the other four, and OnDestroy drops them all. The callbacks capture this, so
 * the subscriptions must not outlive the component.
 */
#include "game/online/ads/AdAudioHandler.h"

#include "engine/ads/AdService.h"

namespace AdvertisementSystem {

void AdAudioHandler::Awake() {
  initializedHandler_ = engine::ads::AdService::Current().OnSdkInitialized().Add([this] { OnSdkInitialized(); });
}

void AdAudioHandler::OnDestroy() {
  audioHandlers_.clear();
  initializedHandler_.Reset();
}

void AdAudioHandler::OnSdkInitialized() {
  engine::ads::AdService& service = engine::ads::AdService::Current();
  auto pause = [this](const std::string& id, const engine::ads::AdInfo& info) { PauseGameAudio(id, info); };
  auto resume = [this](const std::string& id, const engine::ads::AdInfo& info) { ResumeGameAudio(id, info); };
  // Again after a second ready callback: the new handlers replace the old.
  audioHandlers_.clear();
  // Both ad kinds share the same two lambdas, and one list owns the four subscriptions, so a
  // single clear ends them together.
  audioHandlers_.push_back(service.Interstitial().displayed.Add(pause));
  audioHandlers_.push_back(service.Rewarded().displayed.Add(pause));
  audioHandlers_.push_back(service.Interstitial().hidden.Add(resume));
  audioHandlers_.push_back(service.Rewarded().hidden.Add(resume));
}

void AdAudioHandler::PauseGameAudio(const std::string& adUnitId, const engine::ads::AdInfo& adInfo) {
  (void)adUnitId;
  (void)adInfo;
}

void AdAudioHandler::ResumeGameAudio(const std::string& adUnitId, const engine::ads::AdInfo& adInfo) {
  (void)adUnitId;
  (void)adInfo;
}

}  // namespace AdvertisementSystem
