/*
 * Collects the scene objects that the village's guided steps refer to and passes them, under the
 * target names of the step file, to LoadVisualSteps. The shop, its scroll view and the barracks
 * card are searched for under the village canvas, so they must exist before AddVillageVisualSteps
 * runs; one that is not found goes in as null. ShopClosedPassFlag works apart from that search and
 * turns the hub's close event for the Shop into a passed state on its flag.
 */
#include "game/scenes/village/VillageVisualSteps.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/onboarding/visual/BaseVisualEvent.h"
#include "game/scenes/OnboardingGuide.h"
#include "game/scenes/OnboardingStepFile.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace Scenes {

namespace {

constexpr int kBarracksId = 30;

// Depth-first search that tests the root itself first and returns the first match, or null when no
// name fits; root must not be null.
engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root->gameObject();
  for (size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

void ShopClosedPassFlag::Construct(InVillage::UIButtonActionManager* actionManager) {
  if (!actionManager) return;
  _closed = actionManager->OnPanelCloseButtonClick.Add([this](InVillage::UIPanelEnum panel) {
    // The flag is read at the time of the click, so it may be set after Construct; it is raised
    // here and never lowered.
    if (panel == InVillage::UIPanelEnum::Shop && flag) flag->PassState = true;
  });
}

void AddVillageVisualSteps(engine::GameObject* panel, engine::GameObject* villageCanvas) {
  if (!panel) return;
  namespace paths = Global::Data::DataPaths;
  OnboardingGuide guide = MakeOnboardingGuide(panel, true);
  engine::Transform* canvas = villageCanvas->transform();

  const Global::Data::BuildingTypeData* barracks = nullptr;
  if (auto* types =
          engine::Resources::Load<Global::Data::BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath))
    try {
      // An unknown id throws LookupError, which leaves barracks null and so leads to the warning
      // below instead of stopping the setup.
      barracks = &types->GetTypeData(kBarracksId);
    } catch (const engine::LookupError&) {
    }
  if (!barracks) engine::Debug::LogWarning("The village's guided steps find no barracks kind");
  auto* map =
      engine::Resources::Load<Global::Data::BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  auto* shop = villageCanvas->GetComponentInChildren<VillageShopPanel>(true);
  engine::ui::ScrollRect* shopScroll =
      shop ? shop->gameObject()->GetComponentInChildren<engine::ui::ScrollRect>(true) : nullptr;
  engine::GameObject* barracksCard = FindNamed(canvas, "BarracksBuildButton");

  OnboardingStepScene scene;
  scene.map = map;
  using Kind = OnboardingTarget::Kind;
  scene.targets["ShopButton"] = {Kind::Button, shop && shop->shopButton ? shop->shopButton->gameObject() : nullptr};
  scene.targets["ShopList"] = {Kind::ScrollView, nullptr, shopScroll};
  scene.targets["BarracksCard"] = {Kind::Button, barracksCard};
  scene.targets["Barracks"] = {Kind::Building, nullptr, nullptr, barracks};
  LoadVisualSteps(guide, kVillageVisualStepsPath, scene);
}

}  // namespace Scenes
