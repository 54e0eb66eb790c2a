/*
 * Creates one banner and follows its state through the service's events. InitializeBannerAds must
 * run first: it creates the banner and subscribes the handlers. The loaded and loadFailed handlers
 * set isAdLoaded_, which ShowBannerAd tests; the other handlers just log.
 */
#include "game/online/ads/BannerAdController.h"

#include <utility>

#include "engine/ads/AdService.h"
#include "engine/core/Console.h"

namespace AdvertisementSystem {

// The service is looked up once and not owned, so it must outlive the controller.
BannerAdController::BannerAdController(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), service_(&engine::ads::AdService::Current()) {}

void BannerAdController::InitializeBannerAds() {
  service_->CreateBanner(adUnitId_, engine::ads::BannerPosition::BottomCenter);
  service_->SetBannerBackgroundColor(adUnitId_, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

  engine::ads::AdCallbacks& ads = service_->Banner();
  // Old subscriptions go first, so initialising again does not make each event run its handler
  // twice.
  callbacks_.clear();
  callbacks_.push_back(ads.loaded.Add([this](const std::string&, const engine::ads::AdInfo&) {
    isAdLoaded_ = true;
    engine::Debug::Log("Banner ad loaded successfully.");
  }));
  callbacks_.push_back(ads.loadFailed.Add([this](const std::string&, const engine::ads::ErrorInfo& errorInfo) {
    // A failure after an earlier success also clears the flag, so ShowBannerAd then warns until
    // the next loaded event.
    isAdLoaded_ = false;
    engine::Debug::LogError("Banner ad failed to load. Error: " + std::to_string(errorInfo.code));
  }));
  callbacks_.push_back(ads.clicked.Add(
      [](const std::string&, const engine::ads::AdInfo&) { engine::Debug::Log("Banner ad clicked."); }));
  callbacks_.push_back(ads.revenuePaid.Add(
      [](const std::string&, const engine::ads::AdInfo&) { engine::Debug::Log("Banner ad revenue paid."); }));
  callbacks_.push_back(ads.expanded.Add(
      [](const std::string&, const engine::ads::AdInfo&) { engine::Debug::Log("Banner ad expanded."); }));
  callbacks_.push_back(ads.collapsed.Add(
      [](const std::string&, const engine::ads::AdInfo&) { engine::Debug::Log("Banner ad collapsed."); }));
}

void BannerAdController::ShowBannerAd() {
  if (isAdLoaded_) {
    service_->ShowBanner(adUnitId_);
    engine::Debug::Log("Banner ad is now visible.");
  } else {
    engine::Debug::LogWarning("Banner ad is not ready to show.");
  }
}

// Leaves isAdLoaded_ as it is, so a loaded banner can be shown again without a new load.
void BannerAdController::HideBannerAd() {
  service_->HideBanner(adUnitId_);
  engine::Debug::Log("Banner ad hidden.");
}

}  // namespace AdvertisementSystem
