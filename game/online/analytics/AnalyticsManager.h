// The game's analytics senders: each builds its event name from fixed texts
// and its arguments and makes one call on the analytics service. The texts
// pass unchanged (no case change, no trimming, empty ones too).
#pragma once

#include <string>

namespace AnalyticsManager {

class AnalyticsManager {
 public:
  // Design events "talent_upgrade_" + talentType with the integer fields
  // "tier" and "level" (not merged with other fields).
  static void SendTalentUpgrade(const std::string& talentType, int tier, int level);
  // The design event "build_upgrade_" + buildType, with value as its value.
  static void SendBuildUpgrade(const std::string& buildType, int value);
  // "soldier_upgrade_" + soldier, with value as its value.
  static void SendSoldierUpgrade(const std::string& soldier, int value);
  // "menu_click_" + menuType.
  static void SendMenuClick(const std::string& menuType);
  // "rewarded_" + rewardedType + "_" + suffix.
  static void SendRewardedEvent(const std::string& rewardedType, const std::string& suffix);
  // "shop_" + suffix + "_" + shopItem: the suffix comes first.
  static void SendShopEvent(const std::string& shopItem, const std::string& suffix);
  // "battle_click_" + battleAction.
  static void SendBattleClick(const std::string& battleAction);
  // The progression start "level_{level}_play".
  static void SendLevelPlay(int level);
  // "battle_lost", "battle_won", "battle_escaped", each with totalSoldier as its value.
  static void SendBattleLost(int totalSoldier);
  static void SendBattleWon(int totalSoldier);
  static void SendBattleEscaped(int totalSoldier);
  // "level_{level}_energyfail".
  static void SendEnergyFail(int level);
  // "energy_refill_" + buttonType + "_click".
  static void SendEnergyRefillButtonClick(const std::string& buttonType);
};

}  // namespace AnalyticsManager
