/*
 * Registers four asset classes under string names, skipping a name the asset database already
 * knows, then hands over to the quest module for its own types. The test is made per name, so a
 * second call registers none of the four again and a partly registered set is completed.
 */
#include "game/onboarding/OnboardingAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/visual/BubblePopUpDatas.h"
#include "game/onboarding/visual/OnboardingPostProcessChanger.h"
#include "game/onboarding/quests/QuestAssetTypes.h"

namespace Global::Tutorial {

void RegisterOnboardingAssetTypes() {
  if (!engine::AssetDatabase::IsTypeRegistered("BubblePopUpDatas"))
    engine::AssetDatabase::RegisterType<DynamicVisualEventSystem::BubblePopUpDatas>("BubblePopUpDatas");
  if (!engine::AssetDatabase::IsTypeRegistered("TutorialDataProvider"))
    engine::AssetDatabase::RegisterType<TutorialDataProvider>("TutorialDataProvider");
  if (!engine::AssetDatabase::IsTypeRegistered("TutorialStateList"))
    engine::AssetDatabase::RegisterType<TutorialStateList>("TutorialStateList");
  if (!engine::AssetDatabase::IsTypeRegistered("OnboardingVignetteData"))
    engine::AssetDatabase::RegisterType<DynamicVisualEventSystem::OnboardingVignetteData>("OnboardingVignetteData");
  // Runs on every call, outside the name tests above.
  QuestSystem::RegisterQuestAssetTypes();
}

}  // namespace Global::Tutorial
