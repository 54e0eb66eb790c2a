#include "game/onboarding/OnboardingAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/quests/QuestAssetTypes.h"

namespace Global::Tutorial {

void RegisterOnboardingAssetTypes() {
  if (!engine::AssetDatabase::IsTypeRegistered("TutorialDataProvider"))
    engine::AssetDatabase::RegisterType<TutorialDataProvider>("TutorialDataProvider");
  QuestSystem::RegisterQuestAssetTypes();
}

}  // namespace Global::Tutorial
