#include "game/online/analytics/AnalyticsManager.h"

#include "engine/analytics/AnalyticsService.h"

namespace AnalyticsManager {

void AnalyticsManager::SendBuildUpgrade(const std::string& buildType, int value) {
  engine::analytics::AnalyticsService::Current().NewDesignEvent("build_upgrade_" + buildType,
                                                                static_cast<float>(value));
}

void AnalyticsManager::SendMenuClick(const std::string& menuType) {
  engine::analytics::AnalyticsService::Current().NewDesignEvent("menu_click_" + menuType);
}

}  // namespace AnalyticsManager
