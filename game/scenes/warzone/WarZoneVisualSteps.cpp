#include "game/scenes/warzone/WarZoneVisualSteps.h"

#include "engine/core/GameObject.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/scenes/OnboardingGuide.h"

namespace Scenes {

void AddWarZoneVisualSteps(engine::GameObject* panel, engine::GameObject* warZoneCanvas) {
  if (!panel) return;
  using namespace DynamicVisualEventSystem;
  OnboardingGuide guide = MakeOnboardingGuide(panel, false);
  DynamicVisualEventManager* send = guide.AddStep("SendBarbarian");
  guide.Say(send, 6);
  auto* select = guide.Add<PointerSetterSoldierSelectVistualEventHandler>(send, "PointBarbarian");
  select->barracksSoldier = Global::Data::BarracksSoldier::Barbarian;
  select->soldierSpawnAreaManager = warZoneCanvas->GetComponentInChildren<WarZone::SoldierSpawnAreaManager>(true);
  select->pointerSetter = guide.pointer;
  guide.Hush(send);
}

}  // namespace Scenes
