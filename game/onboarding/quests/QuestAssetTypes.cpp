/*
 * Ties the concrete quest, reward and registry classes to the type names the asset database knows
 * them by. BaseQuest cannot be listed itself, because CheckIsCompleted is still pure there; its
 * final subclasses stand for it.
 */
#include "game/onboarding/quests/QuestAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/onboarding/quests/BaseQuest.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/onboarding/quests/QuestRewards.h"

namespace QuestSystem {

void RegisterQuestAssetTypes() {
  engine::AssetDatabase::RegisterType<QuestExpReward>("QuestExpReward");
  engine::AssetDatabase::RegisterType<IntegerQuest>("IntegerQuest");
  engine::AssetDatabase::RegisterType<FloatQuest>("FloatQuest");
  engine::AssetDatabase::RegisterType<CharQuest>("CharQuest");
  engine::AssetDatabase::RegisterType<QuestManager>("QuestManager");
  engine::AssetDatabase::RegisterType<QuestManagerInstaller>("QuestManagerInstaller");
}

}  // namespace QuestSystem
