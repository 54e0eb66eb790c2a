/*
 * Sends the game's analytics events to whichever service is current at the moment of the call.
 * Most senders only build a name and hand it to one of the two local Design helpers, with or
 * without a number. The talent and level senders call the service directly, because they need
 * extra fields or a progression status. Nothing is stored between calls, so the senders depend on
 * no order among themselves.
 */
#include "game/online/analytics/AnalyticsManager.h"

#include <string>
#include <utility>

#include "engine/analytics/AnalyticsService.h"

namespace AnalyticsManager {

namespace {
engine::analytics::AnalyticsService& Service() { return engine::analytics::AnalyticsService::Current(); }
void Design(std::string name) { Service().NewDesignEvent(std::move(name)); }
// The service takes the value as a float, which holds whole numbers exactly up to 16777216; larger
// ones may be rounded.
void Design(std::string name, int value) { Service().NewDesignEvent(std::move(name), static_cast<float>(value)); }
}  // namespace

void AnalyticsManager::SendTalentUpgrade(const std::string& talentType, int tier, int level) {
  // Tier and level travel as fields, so the name varies only with the talent type.
  Service().NewDesignEvent("talent_upgrade_" + talentType, {{"tier", tier}, {"level", level}}, false);
}

void AnalyticsManager::SendBuildUpgrade(const std::string& buildType, int value) {
  Design("build_upgrade_" + buildType, value);
}

void AnalyticsManager::SendSoldierUpgrade(const std::string& soldier, int value) {
  Design("soldier_upgrade_" + soldier, value);
}

void AnalyticsManager::SendMenuClick(const std::string& menuType) { Design("menu_click_" + menuType); }

void AnalyticsManager::SendRewardedEvent(const std::string& rewardedType, const std::string& suffix) {
  Design("rewarded_" + rewardedType + "_" + suffix);
}

void AnalyticsManager::SendShopEvent(const std::string& shopItem, const std::string& suffix) {
  Design("shop_" + suffix + "_" + shopItem);
}

void AnalyticsManager::SendBattleClick(const std::string& battleAction) { Design("battle_click_" + battleAction); }

void AnalyticsManager::SendLevelPlay(int level) {
  // Here the level is part of the name: level 7 starts "level_7_play".
  Service().NewProgressionEvent(engine::analytics::ProgressionStatus::Start,
                                "level_" + std::to_string(level) + "_play");
}

void AnalyticsManager::SendBattleLost(int totalSoldier) { Design("battle_lost", totalSoldier); }

void AnalyticsManager::SendBattleWon(int totalSoldier) { Design("battle_won", totalSoldier); }

void AnalyticsManager::SendBattleEscaped(int totalSoldier) { Design("battle_escaped", totalSoldier); }

void AnalyticsManager::SendEnergyFail(int level) { Design("level_" + std::to_string(level) + "_energyfail"); }

void AnalyticsManager::SendEnergyRefillButtonClick(const std::string& buttonType) {
  Design("energy_refill_" + buttonType + "_click");
}

}  // namespace AnalyticsManager
