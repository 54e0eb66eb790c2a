#include "game/onboarding/OnboardingAssetTypes.h"

#include "engine/platform/Assets.h"
#include "game/onboarding/TutorialDataProvider.h"

namespace Global::Tutorial {

void RegisterOnboardingAssetTypes() {
  if (!engine::AssetDatabase::IsTypeRegistered("TutorialDataProvider"))
    engine::AssetDatabase::RegisterType<TutorialDataProvider>("TutorialDataProvider");
}

}  // namespace Global::Tutorial
