// The advertisement mediation service the game calls: initialisation with an
// initialised callback, and ad loads by unit id. This local one shows no ads:
// it reports ready at once (inside Initialize) and keeps the load requests it
// was sent, for tests and tools. One per Application (AdService::Current()).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine::ads {

enum class AdKind { Rewarded, Interstitial, Banner };

struct AdLoadRequest {
  AdKind kind;
  std::string unitId;
  bool operator==(const AdLoadRequest&) const = default;
};

class AdService final : public ApplicationService {
 public:
  static AdService& Current();

  // Raised when the service is ready; handlers must be removed by their owners.
  Event<>& OnSdkInitialized() { return initialized_; }
  // Starts the service; this one is ready at once and raises OnSdkInitialized
  // before returning (again on every call, as a real service may).
  void Initialize();
  bool isInitialized() const { return initializedOnce_; }

  void LoadRewardedAd(const std::string& unitId) { requests_.push_back({AdKind::Rewarded, unitId}); }
  void LoadInterstitial(const std::string& unitId) { requests_.push_back({AdKind::Interstitial, unitId}); }
  void LoadBanner(const std::string& unitId) { requests_.push_back({AdKind::Banner, unitId}); }

  // Every load asked for, in order.
  const std::vector<AdLoadRequest>& loadRequests() const { return requests_; }

 private:
  Event<> initialized_;
  bool initializedOnce_ = false;
  std::vector<AdLoadRequest> requests_;
};

}  // namespace engine::ads
