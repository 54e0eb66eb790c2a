// The game's analytics senders: each builds its event name from fixed texts
// and its arguments and makes one call on the analytics service.
#pragma once

#include <string>

namespace AnalyticsManager {

class AnalyticsManager {
 public:
  // The design event "build_upgrade_" + buildType, with value as its value.
  static void SendBuildUpgrade(const std::string& buildType, int value);
  // The design event "menu_click_" + menuType.
  static void SendMenuClick(const std::string& menuType);
};

}  // namespace AnalyticsManager
