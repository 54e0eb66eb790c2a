// The quest system's asset types and paths.
#pragma once

namespace QuestSystem {

inline constexpr const char* QuestManagerPath = "Quests/QuestManager";
inline constexpr const char* QuestManagerInstallerPath = "Quests/QuestManagerInstaller";
inline constexpr const char* TesterFloatDataPath = "Quests/Tester/TesterFloat";
inline constexpr const char* TesterCharDataPath = "Quests/Tester/TesterChar";
inline constexpr const char* TesterIntegerQuestPath = "Quests/UpgradeBuildings";
inline constexpr const char* TesterFloatQuestPath = "Quests/Tester/TesterFloatQuest";
inline constexpr const char* TesterCharQuestPath = "Quests/Tester/TesterCharQuest";

// QuestExpReward, IntegerQuest, FloatQuest, CharQuest, QuestManager and
// QuestManagerInstaller. Safe to call more than once.
void RegisterQuestAssetTypes();

}  // namespace QuestSystem
