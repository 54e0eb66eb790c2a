#include "game/online/analytics/AnalyticsManager.h"

#include "engine/analytics/AnalyticsService.h"

namespace AnalyticsManager {

void AnalyticsManager::SendBuildUpgrade(const std::string& buildType, int value) {
  engine::analytics::AnalyticsService::Current().NewDesignEvent("build_upgrade_" + buildType,
                                                                static_cast<float>(value));
}

}  // namespace AnalyticsManager
