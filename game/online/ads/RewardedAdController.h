// Loads one rewarded unit and keeps it loaded: a failed load is tried again
// after a growing wait (2, 4, 8 ... then 64 s), a hidden or failed display
// loads the next ad. Every callback of the kind is written to the console.
// A show keeps its completion callback until a reward arrives. Owned by the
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
struct Reward;
}  // namespace engine::ads

namespace AdvertisementSystem {

class RewardedAdController {
 public:
  explicit RewardedAdController(std::string adUnitId);
  ~RewardedAdController();
  RewardedAdController(const RewardedAdController&) = delete;
  RewardedAdController& operator=(const RewardedAdController&) = delete;

  // Subscribes to the kind's callbacks, then loads the unit.
  void InitializeRewardedAds();
  void LoadRewardedAd();
  // The tag is not used.
  void ShowRewardedAd(const std::string& rewardedTag, std::function<void()> onAdCompleted);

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
  void OnAdReceivedReward(const std::string& adUnitId, const engine::ads::Reward& reward,
                          const engine::ads::AdInfo& adInfo);
  void OnAdRevenuePaid(const std::string& adUnitId, const engine::ads::AdInfo& adInfo);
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
