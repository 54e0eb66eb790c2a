#include "engine/ads/AdService.h"

namespace engine::ads {

AdService& AdService::Current() { return Application::Current().Service<AdService>(); }

void AdService::Initialize() {
  initializedOnce_ = true;
  initialized_.Invoke();
}

}  // namespace engine::ads
