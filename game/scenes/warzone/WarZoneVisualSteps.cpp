/*
 * Gives the step file's target name a real object from the battle canvas, then has the loader
 * build the step on the panel's guide.
 */
#include "game/scenes/warzone/WarZoneVisualSteps.h"

#include "engine/core/GameObject.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/scenes/OnboardingGuide.h"
#include "game/scenes/OnboardingStepFile.h"

namespace Scenes {

void AddWarZoneVisualSteps(engine::GameObject* panel, engine::GameObject* warZoneCanvas) {
  if (!panel) return;
  OnboardingGuide guide = MakeOnboardingGuide(panel, false);
  OnboardingStepScene scene;
  // Looked up once, here, so the canvas must already hold its spawn area manager.
  scene.targets["DeployBar"] = {OnboardingTarget::Kind::DeployBar, nullptr, nullptr, nullptr,
                                warZoneCanvas->GetComponentInChildren<WarZone::SoldierSpawnAreaManager>(true)};
  LoadVisualSteps(guide, kWarZoneVisualStepsPath, scene);
}

}  // namespace Scenes
