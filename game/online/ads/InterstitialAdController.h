// Loads one interstitial unit and keeps it loaded: a failed load is tried
// again after a growing wait (2, 4, 8 ... then 64 s), a hidden ad calls its
// completion callback and loads the next, a failed display loads again.
// Every callback of the kind is written to the console. Owned by the
// advertisement manager; the retry waits end with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace engine::ads {
class AdService;
struct AdInfo;
struct ErrorInfo;
}  // namespace engine::ads

namespace AdvertisementSystem {

class InterstitialAdController {
 public:
  explicit InterstitialAdController(std::string adUnitId);
  ~InterstitialAdController();
  InterstitialAdController(const InterstitialAdController&) = delete;
  InterstitialAdController& operator=(const InterstitialAdController&) = delete;

  // Subscribes to the kind's callbacks, then loads the unit.
  void InitializeInterstitialAds();
  void LoadInterstitial();
  // The tag is not used.
  void ShowInterstitialAd(const std::string& rewardedTag, std::function<void()> onAdCompleted);

  const std::string& adUnitId() const { return adUnitId_; }
  int32_t retryAttempt() const { return retryAttempt_; }
  bool hasPendingCallback() const { return static_cast<bool>(onAdCompleted_); }

 private:
  void OnAdLoaded(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
  void OnAdLoadFailed(const std::string& adUnitId, const engine::ads::ErrorInfo& errorInfo);
  void OnAdDisplayed(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
  void OnAdDisplayFailed(const std::string& adUnitId, const engine::ads::ErrorInfo& errorInfo,
                         const engine::ads::AdInfo& adInfo);
  void OnAdClicked(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
  void OnAdHidden(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
  engine::Task<> LoadAfter(float seconds, engine::CancellationToken token);

  std::string adUnitId_;
  int32_t retryAttempt_ = 0;
  std::function<void()> onAdCompleted_;
  engine::ads::AdService* service_;
  std::vector<engine::Subscription> callbacks_;
  // Cancelled when the controller goes, so no wait calls into it afterwards.
  engine::CancellationTokenSource retries_;
};

}  // namespace AdvertisementSystem
