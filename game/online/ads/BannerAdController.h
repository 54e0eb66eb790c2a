// One banner unit, created at the bottom centre on an opaque white
// background; the network loads it on its own. It is shown only once
// loaded; a failed load clears that and is not tried again. Every banner
// callback is written to the console.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::ads {
class AdService;
struct AdInfo;
struct ErrorInfo;
}  // namespace engine::ads

namespace AdvertisementSystem {

class BannerAdController {
 public:
  explicit BannerAdController(std::string adUnitId);
  BannerAdController(const BannerAdController&) = delete;
  BannerAdController& operator=(const BannerAdController&) = delete;

  void InitializeBannerAds();
  void ShowBannerAd();
  void HideBannerAd();

  const std::string& adUnitId() const { return adUnitId_; }
  bool isAdLoaded() const { return isAdLoaded_; }

 private:
  std::string adUnitId_;
  bool isAdLoaded_ = false;
  engine::ads::AdService* service_;
  std::vector<engine::Subscription> callbacks_;
};

}  // namespace AdvertisementSystem
