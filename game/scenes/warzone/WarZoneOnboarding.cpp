/*
 * Builds the onboarding panel for the battle and hands its manager the tutorial state, the deploy
 * bar to point at and the size of the spotlight's hole. The bar is looked up by name under the
 * given canvas, so it must already be there.
 */
#include "game/scenes/warzone/WarZoneOnboarding.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialManagementWarZone.h"
#include "game/scenes/OnboardingWidgets.h"
#include "game/scenes/prefabs/BattleUiPrefabs.h"

namespace Scenes {

namespace {

constexpr float kHoleMargin = 12;

}  // namespace

engine::GameObject* AddWarZoneOnboarding(engine::GameObject* warZoneCanvas) {
  auto* provider = engine::Resources::Load<Global::Tutorial::TutorialDataProvider>(
      Global::Data::DataPaths::TutorialDataProviderPath);
  // Checked before the panel is made, so a missing asset leaves no half-built canvas behind; the
  // caller then gets null and must cope with it.
  if (!provider) {
    engine::Debug::LogError("The onboarding's state is missing; the battle plays without it");
    return nullptr;
  }
  engine::GameObject* panel = MakeOnboardingPanel();

  auto* manager = panel->AddComponent<Global::Tutorial::TutorialManagementWarZone>();
  manager->tutorialDataProvider = provider;
  manager->mainPanel = panel;
  engine::Transform* t = warZoneCanvas->transform();
  // Looks only at direct children and doesn't stop at a match, so with two bars of this name the
  // last one would win.
  for (size_t i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name() == "DeployBar") manager->soldiersContent = t->GetChild(i)->AsRect();
  if (!manager->soldiersContent) engine::Debug::LogWarning("The battle's onboarding finds no deploy bar");
  manager->size = {kSoldierSpawnAreaWidth + kHoleMargin, kSoldierSpawnAreaHeight + kHoleMargin};
  return panel;
}

}  // namespace Scenes
