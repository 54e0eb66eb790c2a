// The village's guided steps, on its onboarding panel, as laid out in
// data/Onboarding/VillageVisualSteps.json: a welcome by the storyteller (the
// camera held), a free camera, a pointer on the Shop, the Shop held still and
// a pointer on the barracks card, an arrow on the placed barracks' accept
// button, an arrow on the barracks while it is built, and a closing word.
// Steps that want the barracks skip what a finished barracks makes needless.
//
// The file's targets: "ShopButton", "BarracksCard" (buttons), "ShopList" (the
// Shop's scroll view) and "Barracks" (the building kind).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
namespace InVillage {
class UIButtonActionManager;
}
namespace DynamicVisualEventSystem {
class StatePassChecker;
}

namespace Scenes {

// Sets its flag when the Shop closes (the player picked a building), so the
// barracks-card pointer does not wait on a card that is gone.
class ShopClosedPassFlag : public engine::MonoBehaviour {
 public:
  DynamicVisualEventSystem::StatePassChecker* flag = nullptr;
  void Construct(InVillage::UIButtonActionManager* actionManager);

 private:
  engine::Subscription _closed;
};

// Built on the panel of AddVillageOnboarding, after the village canvas.
void AddVillageVisualSteps(engine::GameObject* panel, engine::GameObject* villageCanvas);

}  // namespace Scenes
