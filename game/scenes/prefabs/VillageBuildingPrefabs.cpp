/*
 * Assembles the village's buildings and obstacles from parts and registers a builder for each
 * catalogue entry. Both start from the same shell of root, building part, flat body sprite and
 * input reader. A building then gets movement, the parts of its category, scaffolding and upgrade
 * parts, click sounds and, for a wall, joining pieces; an obstacle gets a highlight and a panel.
 * Later steps look up parts that earlier ones put on the root, so the order of calls matters. The
 * highlight, arrows and scaffolding of a building are left as callbacks that make them on demand.
 */
#include "game/scenes/prefabs/VillageBuildingPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIArmyPopupManager.h"
#include "game/interface/UIBuildButtonsManager.h"
#include "game/interface/UIBuildUpgradeProcessManager.h"
#include "game/interface/UIBuildingCollectManager.h"
#include "game/interface/UILaboratoryManager.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "game/onboarding/TutorialObject.h"
#include "game/onboarding/TutorialObjectAutoEventTrigger.h"
#include "game/onboarding/TutorialObjectListeners.h"
#include "game/onboarding/spotlight/SpotlightMasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ClickSounds.h"
#include "game/startup/audio/AudioManager.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/army/VillageBarracks.h"
#include "game/village/army/VillageLaboratory.h"
#include "game/village/army/VillageTownHall.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingConstructionVisualController.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/buildings/NormalBuildingUpgrade.h"
#include "game/village/buildings/TownHallBuildingUpgrade.h"
#include "game/village/buildings/UIBuildProcessManager.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/buildings/VillageBuildingVisualController.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/economy/VillageElixirCollector.h"
#include "game/village/economy/VillageElixirStorage.h"
#include "game/village/economy/VillageGoldCollector.h"
#include "game/village/economy/VillageGoldStorage.h"
#include "game/village/economy/VillageTownHallElixirStorage.h"
#include "game/village/economy/VillageTownHallGoldStorage.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingInputReader.h"
#include "game/village/input/VillageBuildingMovementController.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/input/VillageHighlightGround.h"
#include "game/village/map/GameGrid.h"
#include "game/village/obstacles/UIObstaclePanelManager.h"
#include "game/village/obstacles/VillageObstacle.h"
#include "game/village/walls/VillageBinderWallController.h"

namespace Scenes {

using namespace InVillage::Buildings;
using Global::Data::BuildingCategory;

namespace {

// The layer a moved building's sprites draw on, above the rest of the village.
constexpr const char* kMovingLayer = "Moving";

// Cells along one side of the footprint, and the footprint's centre from the midpoint.
float FootprintSide(int scale) { return scale == 2 ? 2.0f : static_cast<float>(2 * (scale / 2) + 1); }
// A side of two cells has no middle cell, so its centre lies half a cell along both axes; the
// other sides are odd and centred on their own cell. Scale 1 gives a side of 1 and scale 3 a side
// of 3, while scale 4 gives 2 * 2 + 1 = 5, the same as scale 5.
float FootprintCentre(int scale) { return scale == 2 ? 0.5f : 0.0f; }

// A sprite lying flat on the ground over the footprint (sprites lie in their
// local x/y plane; a quarter turn about x lays them down).
engine::SpriteRenderer* FlatSprite(engine::Transform* parent, const char* name, int scale, float side, float lift) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  const float c = FootprintCentre(scale);
  // The lift keeps flat sprites from sharing a plane: the highlight lies at 0.01, the body at
  // 0.02, the construction base at 0.03 and the poles at 0.04.
  go->transform()->setLocalPosition({c, lift, c});
  // Worked out once: every building lays down a sprite or more.
  static const engine::Quaternion kFlat = engine::Quaternion::Euler(90, 0, 0);
  go->transform()->setLocalRotation(kFlat);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // In sliced mode the renderer's size sets the drawn area, so a sprite of any size fills the side
  // asked for.
  renderer->drawMode = engine::SpriteDrawMode::Sliced;
  renderer->size = {side, side};
  return renderer;
}

// Carries the parts that later build steps need from one helper to the next. It is a local of the
// build, so callbacks that run later must not refer to it.
struct Shell {
  engine::GameObject* root = nullptr;
  VillageBuilding* building = nullptr;
  VillageBuildingInputReader* reader = nullptr;
  engine::SpriteRenderer* body = nullptr;
};

// What every building and obstacle has: the root, its look and its input reader.
Shell MakeShell(engine::Transform* parent, const std::string& name, const Global::Data::BuildingTypeData* type,
                int scale) {
  Shell s;
  s.root = engine::GameObject::Create(name, parent);
  // A building's root holds a dozen parts or more.
  s.root->ReserveComponents(16);
  s.building = s.root->AddComponent<VillageBuilding>();
  // An obstacle comes through here with a null type, so code that reads buildingTypeData has to
  // allow for null.
  s.building->buildingTypeData = type;
  // AddMovement fetches this group from the root, so it has to be added here, before that call.
  s.root->AddComponent<engine::SortingGroup>();
  auto* visual = s.root->AddComponent<VillageBuildingVisualController>();
  // The body is 0.1 smaller than the footprint, which leaves a rim of 0.05 on each side, so
  // neighbouring buildings show a gap. Scale 3 gives a body of 2.9.
  s.body = FlatSprite(s.root->transform(), "Body", scale, FootprintSide(scale) - 0.1f, 0.02f);
  visual->buildingRenderer = s.body;
  s.building->visualController = visual;
  s.reader = s.root->AddComponent<VillageBuildingInputReader>();
  return s;
}

// Makes a building movable: the movement part, the highlight under it and the buttons that settle
// the move. It needs the sorting group and the body that MakeShell made.
void AddMovement(Shell& s, int scale) {
  auto* movement = s.root->AddComponent<VillageBuildingMovementController>();
  auto* highlight = s.root->AddComponent<VillageHighlightGround>();
  highlight->sortingGroup = s.root->GetComponent<engine::SortingGroup>();
  highlight->sprites = {s.body};
  // The ground and the two sorting references are made when the building
  // first moves: a big village's buildings mostly never do.
  highlight->makeParts = [scale](VillageHighlightGround& h) {
    // The callback captures the scale by value and gets the highlight as its argument, so it can
    // run long after the shell has gone.
    engine::Transform* root = h.transform();
    // At 0.3 more than the footprint the ground shows as a rim around the body. For scale 3 it is
    // 3.3 against a body of 2.9, so 0.2 shows on each side.
    h.spriteRenderer = FlatSprite(root, "HighlightGround", scale, FootprintSide(scale) + 0.3f, 0.01f);
    h.spriteRenderer->sprite = engine::Sprite::Get("HighlightGround");
    // The ground starts both transparent and inactive, so it has to be given a colour and switched
    // on before it can be seen.
    h.spriteRenderer->color = engine::Color(0, 0, 0, 0);
    h.spriteRenderer->sortingOrder = -1;
    h.spriteRenderer->gameObject()->SetActive(false);
    engine::GameObject* layers = engine::GameObject::Create("SortingReferences", root);
    // The two groups below exist for their sorting values, so their holder stays inactive. The
    // first keeps the default layer and the second takes the moving one.
    layers->SetActive(false);
    h.defaultSortingGroup =
        engine::GameObject::Create("Default", layers->transform())->AddComponent<engine::SortingGroup>();
    h.movingSpriteReference =
        engine::GameObject::Create("Moving", layers->transform())->AddComponent<engine::SortingGroup>();
    h.movingSpriteReference->sortingLayerName = kMovingLayer;
  };
  movement->villageHighlightGround = highlight;
  movement->makeArrows = [](VillageBuildingMovementController& m) {
    engine::GameObject* arrows = engine::GameObject::Create("Arrows", m.transform());
    arrows->SetActive(false);
    return arrows;
  };
  // The button widget is built on demand, after the template's own pass of AddClickSounds has run,
  // so it gets its sounds through this hook.
  InGameUI::UIBuildButtonsManager::CreateOn(s.root, movement)->onWidgetBuilt = AddClickSounds;
}

// The barracks' onboarding step: the hole over its accept button while it
// waits for its place, passed when its construction ends. The accept widget
// is built on demand, so the trigger finds it when the barracks starts and
// then opens the spotlight if this step is already active.
void AddBarracksOnboardingStep(engine::GameObject* root) {
  auto* provider = engine::Resources::Load<Global::Tutorial::TutorialDataProvider>(
      Global::Data::DataPaths::TutorialDataProviderPath);
  // AddMovement must have run already, since it puts the buttons part on the root. Without that
  // part or the provider the barracks is built with no onboarding step.
  auto* buttons = root->GetComponent<InGameUI::UIBuildButtonsManager>();
  if (!provider || !buttons) return;
  engine::GameObject* go = engine::ui::CreateUIObject("TutorialState2", root->transform());
  auto* object = go->AddComponent<Global::Tutorial::TutorialObject>();
  object->tutorialDataProvider = provider;
  object->stateIndex = 2;
  object->stateInfo = "accept, then wait for the build";
  object->size = {96, 52};
  object->follow = true;
  // Not drawn: its sprite is the hole's shape.
  object->image = go->AddComponent<engine::ui::Image>();
  object->image->sprite = Global::Tutorial::RoundedRectangleMask();
  object->image->raycastTarget = false;
  object->image->setEnabled(false);
  go->AddComponent<Global::Tutorial::TutorialObjectListenerFinishBarracksBuild>()->tutorialObject = object;
  // The trigger, the buttons and the object all live under the same root, so the captured pointers
  // last as long as the trigger does.
  go->AddComponent<Global::Tutorial::TutorialObjectAutoEventTrigger>()->calls.push_back([buttons, object] {
    if (!object->IsActiveState()) return;
    // The target has to be set before the handler runs, because the handler opens the spotlight
    // over it. If there is no accept button the target is left as it was and the handler still
    // runs.
    if (engine::ui::Button* accept = buttons->AcceptEventTrigger())
      object->target = accept->gameObject()->transform()->AsRect();
    object->OnStateChangeHandler();
  });
}

// Works for any collector part with a uiCollectorManager field, so gold and elixir share the same
// wiring.
template <class Collector>
void AddCollector(engine::GameObject* root) {
  auto* collector = root->AddComponent<Collector>();
  auto* button = InGameUI::UIBuildingCollectManager::CreateOn(root);
  // The button is made later than the template, so its click sounds are added when it is built.
  button->onButtonBuilt = AddClickSounds;
  collector->uiCollectorManager = button;
}

// The kind's own parts, after the reader and the movement part.
void AddKindParts(engine::GameObject* root, const Global::Data::BuildingTypeData& type) {
  using Global::Data::BuildingArmy;
  using Global::Data::BuildingResources;
  // The category comes first because type.type is a plain number whose meaning depends on it: the
  // same value stands for one building under Resources and another under Army. A value without a
  // case adds nothing, and the building keeps its common parts.
  switch (type.category) {
    case BuildingCategory::Resources:
      switch (static_cast<BuildingResources>(type.type)) {
        case BuildingResources::ElixirStorage:
          root->AddComponent<VillageElixirStorage>();
          break;
        case BuildingResources::ElixirCollector:
          AddCollector<VillageElixirCollector>(root);
          break;
        case BuildingResources::GoldCollector:
          AddCollector<VillageGoldCollector>(root);
          break;
        case BuildingResources::GoldStorage:
          root->AddComponent<VillageGoldStorage>();
          break;
      }
      break;
    // The hall also stores both currencies, so it carries a gold and an elixir storage beside its
    // own part.
    case BuildingCategory::Hall:
      root->AddComponent<VillageTownHall>();
      root->AddComponent<VillageTownHallGoldStorage>();
      root->AddComponent<VillageTownHallElixirStorage>();
      break;
    case BuildingCategory::Army:
      switch (static_cast<BuildingArmy>(type.type)) {
        case BuildingArmy::Barracks:
          root->AddComponent<VillageBarracks>();
          // The barracks and the army camp share one popup class; this flag is the difference
          // between the two calls.
          InGameUI::UIArmyPopupManager::CreateOn(root, true);
          AddBarracksOnboardingStep(root);
          break;
        case BuildingArmy::ArmyCamp:
          root->AddComponent<VillageArmyCamp>();
          InGameUI::UIArmyPopupManager::CreateOn(root, false);
          break;
        case BuildingArmy::Laboratory:
          root->AddComponent<VillageLaboratory>();
          InGameUI::UILaboratoryManager::CreateOn(root);
          break;
      }
      break;
    default:
      break;
  }
}

// One joining piece of a wall, half a cell out toward its side's neighbour,
// hidden until that neighbour is a wall: a sprite over its shadow.
void AddBinderPiece(engine::GameObject* root, const char* name, engine::Vector3 at, engine::GameObject*& piece,
                    engine::SpriteRenderer*& sprite, engine::SpriteRenderer*& shadow) {
  // The three output parameters are references to the wall controller's own fields, so assigning
  // them here wires the controller.
  piece = engine::GameObject::Create(name, root->transform());
  piece->transform()->setLocalPosition(at);
  for (engine::SpriteRenderer** slot : {&sprite, &shadow}) {
    // The loop runs twice, first for the sprite and then for the shadow, told apart by the address
    // of the slot. The shadow lies lower, at 0.01 against 0.015, and sorts one step further back.
    const bool main = slot == &sprite;
    engine::GameObject* go = engine::GameObject::Create(main ? "Sprite" : "Shadow", piece->transform());
    go->transform()->setLocalPosition({0, main ? 0.015f : 0.01f, 0});
    go->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    // The right piece is centred at x = 0.5 and 0.6 long, so it covers 0.2 to 0.8 and bridges the
    // border between two cells at 0.5.
    renderer->drawMode = engine::SpriteDrawMode::Sliced;
    // Longer across the gap to the neighbour than along the wall.
    renderer->size = at.x != 0 ? engine::Vector2{0.6f, 0.4f} : engine::Vector2{0.4f, 0.6f};
    renderer->sortingOrder = main ? -1 : -2;
    *slot = renderer;
  }
  // Hiding the parent hides the sprite and the shadow with one switch.
  piece->SetActive(false);
}

// Adds the wall's controller and its four joining pieces, one per side, at half a cell along +x,
// +z, -x and -z. Which of them show is left to the controller.
void AddWallBinder(engine::GameObject* root) {
  auto* b = root->AddComponent<VillageBinderWallController>();
  b->visualData = engine::Resources::Load<Global::Data::BuildingAxisVisualData>(
      Global::Data::DataPaths::BuildingAxisVisualDataPath);
  AddBinderPiece(root, "RightSideBinder", {0.5f, 0, 0}, b->rightSideBinder, b->rightSideBinderSprite,
                 b->rightSideBinderSpriteShadow);
  AddBinderPiece(root, "UpSideBinder", {0, 0, 0.5f}, b->upSideBinder, b->upSideBinderSprite,
                 b->upSideBinderSpriteShadow);
  AddBinderPiece(root, "LeftSideFakeBinder", {-0.5f, 0, 0}, b->leftSideFakeBinder, b->leftSideFakeBinderSprite,
                 b->leftSideFakeBinderSpriteShadow);
  AddBinderPiece(root, "DownSideFakeBinder", {0, 0, -0.5f}, b->downSideFakeBinder, b->downSideFakeBinderSprite,
                 b->downSideFakeBinderSpriteShadow);
}

// The scaffolding: a base under the footprint and poles at its back, made
// hidden when they first show.
void AddScaffolding(Shell& s, int scale) {
  auto* scaffolding = s.root->AddComponent<BuildingConstructionVisualController>();
  // As with the highlight, only the scale is captured and the part comes in as the argument, so
  // the callback does not depend on the shell.
  scaffolding->makeScaffolding = [scale](BuildingConstructionVisualController& part) {
    engine::Transform* root = part.transform();
    const float side = FootprintSide(scale);
    engine::SpriteRenderer* base = FlatSprite(root, "ConstructionBase", scale, side - 0.1f, 0.03f);
    base->sprite = engine::Sprite::Get("ConstructionBase");
    // Ground under the building, like the highlight: drawn, not named.
    base->sortingOrder = -1;
    base->gameObject()->SetActive(false);
    // At the back, so the poles' name clears the building's.
    engine::SpriteRenderer* poles = FlatSprite(root, "Scaffolding", scale, side * 0.3f, 0.04f);
    // For scale 3 the centre is 0 and the side 3, so the poles stand at 1.35 on both axes. They
    // are 0.9 wide and cover 0.9 to 1.8, just past the footprint's edge at 1.5.
    const float back = FootprintCentre(scale) + side * 0.45f;
    // Replaces the centred position that FlatSprite gave the poles, so the lift of 0.04 has to be
    // repeated here.
    poles->transform()->setLocalPosition({back, 0.04f, back});
    poles->sprite = engine::Sprite::Get("Scaffolding");
    poles->sortingOrder = 1;
    poles->gameObject()->SetActive(false);
    part.baseObject = base->gameObject();
    part.bambooObject = poles->gameObject();
  };
}

// The construction and upgrade parts, after the kind's own: a construction
// that ends at once is heard by the parts before the runner only, and a
// resumed upgrade by the parts before the upgrade part.
void AddConstructionParts(Shell& s, const Global::Data::BuildingTypeData& type, Core::ConditionGroup* conditions) {
  AddScaffolding(s, type.scale);
  UIBuildProcessManager::CreateOn(s.root);
  // A category without a level table cannot be upgraded, so it stops here with its scaffolding and
  // build process and the conditions go unused.
  if (!Global::Data::BuildingHelper::HasLevelTable(type.category)) return;
  InGameUI::UIBuildUpgradeProcessManager::CreateOn(s.root);
  BaseBuildingUpgrade* upgrade = nullptr;
  // The hall has an upgrade part of its own and the other categories share the normal one. Both
  // are held through the base type, so the conditions are set in one place.
  if (type.category == BuildingCategory::Hall)
    upgrade = s.root->AddComponent<TownHallBuildingUpgrade>();
  else
    upgrade = s.root->AddComponent<NormalBuildingUpgrade>();
  upgrade->conditionGroup = conditions;
}

}  // namespace

// Builds one complete building and returns its root. Keep the order of the steps: movement needs
// the shell's sorting group, the barracks' onboarding step needs the buttons that movement adds,
// and the construction parts come after the kind's own.
engine::GameObject* BuildVillageBuildingTemplate(engine::Transform* parent,
                                                 const Global::Data::BuildingTypeDataProvider& types, int buildingId,
                                                 Core::ConditionGroup* upgradeConditions) {
  // The building part stores this entry's address, so the type data must outlive the buildings
  // made from it.
  const Global::Data::BuildingTypeData& type = types.GetTypeData(buildingId);
  // The root is named after typeEnumInfo, or after buildingName when that is empty.
  Shell s = MakeShell(parent, type.typeEnumInfo.empty() ? type.buildingName : type.typeEnumInfo, &type, type.scale);
  AddMovement(s, type.scale);
  AddKindParts(s.root, type);
  AddConstructionParts(s, type, upgradeConditions);
  // Runs after the parts are in place so that it covers what they have already built; widgets made
  // later use their own hooks.
  AddClickSounds(s.root);
  if (type.category == BuildingCategory::Wall) AddWallBinder(s.root);
  return s.root;
}

// An obstacle gets no movement, upgrade or scaffolding parts. Its highlight is made at once
// instead of on demand and keeps its default colour, so switching it on is enough to show it.
engine::GameObject* BuildVillageObstacleTemplate(engine::Transform* parent, int scale) {
  Shell s = MakeShell(parent, "Obstacle_" + std::to_string(scale), nullptr, scale);
  auto* obstacle = s.root->AddComponent<VillageObstacle>();
  obstacle->highlightGround =
      FlatSprite(s.root->transform(), "HighlightGround", scale, FootprintSide(scale) + 0.3f, 0.01f);
  obstacle->highlightGround->sprite = engine::Sprite::Get("HighlightGround");
  obstacle->highlightGround->sortingOrder = -1;
  obstacle->highlightGround->gameObject()->SetActive(false);
  UIObstaclePanelManager::CreateOn(s.root);
  AddClickSounds(s.root);
  return s.root;
}

// The callbacks keep pointers to both arguments, so the catalogue and the type data must stay
// alive for as long as the prefabs can be built.
void RegisterVillageBuildingPrefabs(const InVillageBuildingPrefabData& catalogue,
                                    const Global::Data::BuildingTypeDataProvider& types) {
  const Global::Data::BuildingTypeDataProvider* typeProvider = &types;
  const InVillageBuildingPrefabData* kinds = &catalogue;
  for (const BuildingPrefabEntry& entry : catalogue.buildings) {
    // The id is copied out so that the callback does not hold a reference into the catalogue's
    // list. The condition group is then looked up by id while the building is being built.
    const int id = entry.id;
    engine::Prefabs::Register(entry.prefab.name, [typeProvider, kinds, id](engine::Transform* parent) {
      // The catalogue keeps the group once loaded.
      return BuildVillageBuildingTemplate(parent, *typeProvider, id, kinds->GetConditionGroupByID(id));
    });
  }
  // An obstacle depends on nothing but its scale, so two entries with the same scale build the
  // same object under different prefab names.
  for (const ObstaclePrefabData& entry : catalogue.obstacles) {
    const int scale = entry.scale;
    engine::Prefabs::Register(entry.obstacle.name, [scale](engine::Transform* parent) {
      return BuildVillageObstacleTemplate(parent, scale);
    });
  }
}

}  // namespace Scenes
