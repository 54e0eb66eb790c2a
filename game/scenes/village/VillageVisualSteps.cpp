#include "game/scenes/village/VillageVisualSteps.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/core/Errors.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataPaths.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/onboarding/visual/BuildWaitVisualEventHandlers.h"
#include "game/onboarding/visual/BuildingFinishStatePassChecker.h"
#include "game/onboarding/visual/InputVisualEventHandlers.h"
#include "game/onboarding/visual/SmallVisualEventHandlers.h"
#include "game/scenes/OnboardingGuide.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "game/data/container/GameDataContainer.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingsInputFilter.h"

namespace Scenes {

namespace {

using namespace DynamicVisualEventSystem;

constexpr int kBarracksId = 30;

engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root->gameObject();
  for (size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* found = FindNamed(root->GetChild(i), name)) return found;
  return nullptr;
}

// A step that wants the barracks: its own checker of one finished barracks
// and the flag its first child writes from it, which the others read.
struct BarracksStep {
  DynamicVisualEventManager* step = nullptr;
  BuildProcessContinueChecker* checker = nullptr;
  StatePassChecker* built = nullptr;
};

BarracksStep AddBarracksStep(OnboardingGuide& guide, const std::string& name,
                             const Global::Data::BuildingTypeData* barracks) {
  BarracksStep s;
  s.step = guide.AddStep(name);
  s.checker = s.step->gameObject()->AddComponent<BuildProcessContinueChecker>();
  if (barracks) s.checker->buildingCheckerData.push_back({barracks, 1});
  s.built = s.step->gameObject()->AddComponent<StatePassChecker>();
  auto* check = guide.Add<BuildingFinishStatePassChecker>(s.step, "BarracksBuilt");
  check->buildProcessContinueChecker = s.checker;
  check->statePassCheckerWrite = s.built;
  return s;
}

}  // namespace

void ShopClosedPassFlag::Construct(InVillage::UIButtonActionManager* actionManager) {
  if (!actionManager) return;
  _closed = actionManager->OnPanelCloseButtonClick.Add([this](InVillage::UIPanelEnum panel) {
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

  // 0: the welcome. The storyteller holds the touches, the camera stays.
  DynamicVisualEventManager* welcome = guide.AddStep("Welcome");
  auto* tellerIn = guide.Add<StorytellerVisualEventHandler>(welcome, "StorytellerIn");
  tellerIn->storyTellerGirlPanel = guide.storyteller;
  tellerIn->isOpen = true;
  guide.Add<MapMoveInputVisualEventHandler>(welcome, "HoldCamera")->isInputFree = false;
  guide.Say(welcome, 0);
  guide.Add<BubblePopUpWaitInputVisualEventHandler>(welcome, "Tap");
  auto* tellerOut = guide.Add<StorytellerVisualEventHandler>(welcome, "StorytellerOut");
  tellerOut->storyTellerGirlPanel = guide.storyteller;
  tellerOut->isOpen = false;

  // 1: the camera is the player's.
  DynamicVisualEventManager* look = guide.AddStep("MapMove");
  guide.Add<MapMoveInputVisualEventHandler>(look, "FreeCamera")->isInputFree = true;
  guide.Say(look, 1);

  // 2: the Shop button.
  BarracksStep open = AddBarracksStep(guide, "ShopPointer", barracks);
  auto* shopPointer = guide.Add<PointerSetterWaitButtonVisualEventHandler>(open.step, "PointShop");
  shopPointer->statePassCheckerRead = open.built;
  shopPointer->waiterButton = shop ? shop->shopButton : nullptr;
  shopPointer->pointerSetter = guide.PointerAt(shop && shop->shopButton ? shop->shopButton->gameObject() : nullptr);

  // 3: the Shop held still for a tap, then the barracks card.
  BarracksStep pick = AddBarracksStep(guide, "ShopInput", barracks);
  guide.Say(pick.step, 2, pick.built);
  auto* still = guide.Add<ShopInputVisualEventHandler>(pick.step, "HoldShop");
  still->statePassCheckerRead = pick.built;
  still->scrollRect = shopScroll;
  auto* card = guide.Add<PointerSetteWaitScolRectVisualEventHandler>(pick.step, "PointBarracks");
  card->statePassCheckerRead = pick.built;
  card->scrollRect = shopScroll;
  card->item = barracksCard ? barracksCard->transform()->AsRect() : nullptr;
  card->waiterButton = barracksCard ? barracksCard->GetComponent<engine::ui::Button>() : nullptr;
  card->pointerSetter = guide.PointerAt(barracksCard);
  // A card picked before its pointer starts needs no pointer.
  pick.step->gameObject()->AddComponent<ShopClosedPassFlag>()->flag = pick.built;

  // 4: the accept button of the barracks being placed.
  BarracksStep place = AddBarracksStep(guide, "Builder", barracks);
  guide.Say(place.step, 3, place.built);
  auto* builder = guide.Add<PointerSetterBuilderVisualEventHandler>(place.step, "PointAccept");
  builder->statePassCheckerRead = place.built;
  builder->pointerSetter = guide.pointer;
  builder->pointterScale = 1;

  // 5: the barracks while it is built; a second look at the checker after
  // the arrow, so a build that ended meanwhile is not waited for.
  BarracksStep build = AddBarracksStep(guide, "BuildWait", barracks);
  guide.Say(build.step, 4, build.built);
  auto* arrow = guide.Add<PointerSetterBuildingSelectWaitBuildingVisualEventHandler>(build.step, "PointBarracks");
  arrow->statePassCheckerRead = build.built;
  arrow->buildingTypeData = barracks;
  arrow->buildingDynamicDataProvider = map;
  arrow->buildProcessContinueChecker = build.checker;
  arrow->pointerSetter = guide.pointer;
  arrow->pointterScale = 1;
  auto* builtNow = build.step->gameObject()->AddComponent<StatePassChecker>();
  auto* recheck = guide.Add<BuildingFinishStatePassChecker>(build.step, "BarracksBuiltNow");
  recheck->buildProcessContinueChecker = build.checker;
  recheck->statePassCheckerWrite = builtNow;
  auto* wait = guide.Add<BubblePopUpWaitBuildVisualEventHandler>(build.step, "WaitBuild");
  wait->statePassCheckerRead = builtNow;
  wait->buildCounter.push_back({0, static_cast<int32_t>(Global::Data::BuildingCategory::Army), 1});
  guide.bindings->subscriptions.push_back(build.step->OnPlayEvent.Add([wait] { wait->EventListener(); }));
  guide.bindings->subscriptions.push_back(build.step->OnEndEvent.Add([wait] { wait->EventDeListener(); }));

  // 6: the closing word, gone at the next tap.
  DynamicVisualEventManager* done = guide.AddStep("Closing");
  guide.Say(done, 5);
  guide.Add<BubblePopUpWaitInputVisualEventHandler>(done, "Tap");
  guide.Hush(done);
}

}  // namespace Scenes
