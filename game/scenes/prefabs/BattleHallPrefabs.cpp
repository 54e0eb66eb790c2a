/*
 * Builds the battle's building objects in code: the town hall that takes part in the fight, and
 * the plain visuals that only show a building for one side. The hall's root carries the logic
 * components, and its flat body sprite and world-space health display are children wired to them
 * by pointer. The visuals come from one table, which drives both their registration and the lookup
 * from type and side to prefab name. Registration has to run before any of these names can be
 * instantiated.
 */
#include "game/scenes/prefabs/BattleHallPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/halls/IWarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingHealth.h"
#include "game/battle/halls/WarZoneBuildingNavMeshObstacle.h"
#include "game/battle/halls/WarZoneBuildingSharedData.h"
#include "game/battle/halls/WarZoneBuildingVisualController.h"
#include "game/battle/halls/WarZoneBuildingVisualControllerNew.h"
#include "game/battle/halls/WarZoneBuildingVisualDataNew.h"
#include "game/battle/halls/WarZoneBuildingVisualNew.h"
#include "game/battle/health/HealthCanvasLookCamera.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/services/UIWidgets.h"

namespace Scenes {

using WarZone::WarZoneBuildingVisualType;

namespace {

constexpr const char* kTownHallTypePath = "Types/Buildings/Hall/TownHall";
// World units along one edge of the square block.
constexpr float kHallSide = 6;
const engine::Color kUserTint{0.45f, 0.65f, 1.0f, 1};
const engine::Color kEnemyTint{1.0f, 0.45f, 0.4f, 1};
const engine::Color kBarFill{0.35f, 0.85f, 0.35f, 1};
const engine::Color kBarBack{0.25f, 0.25f, 0.28f, 1};

// The display, in canvas units at 1/64 of a world unit: 5 x 1.5 world units.
constexpr float kCanvasScale = 1.0f / 64;
const engine::Vector2 kPanelSize{320, 96};
constexpr float kBarWidth = 296;
// Above the block, facing the battle's default view (tilted 30 degrees from
// the south-west) until something turns it toward the camera.
const engine::Vector3 kDisplayPosition{0, 3, 0};
const engine::Vector3 kDisplayTurn{30, 45, 0};

// The cast is unchecked, so it holds only for objects made by CreateUIObject, whose transform is a
// RectTransform.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// Lays a sprite on the ground (sprites lie in their local x/y plane).
engine::SpriteRenderer* FlatSprite(engine::Transform* parent, const char* name, float side, float lift) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  // The lift keeps stacked sprites from sharing one plane: a visual's shadow lies at 0.01 and its
  // body at 0.03.
  go->transform()->setLocalPosition({0, lift, 0});
  go->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // In sliced mode the renderer's own size sets the extent, so the square keeps its side whatever
  // the sprite's dimensions.
  renderer->drawMode = engine::SpriteDrawMode::Sliced;
  renderer->size = {side, side};
  return renderer;
}

// Shows the side of the hall in its block's colour.
class HallSideTint final : public engine::MonoBehaviour, public WarZone::IWarZoneBuilding {
 public:
  // Reports failure when the renderer or the building is missing, leaving the colour as it was.
  // Any owner other than Enemy gets the user's tint.
  bool Initialize(std::shared_ptr<WarZone::WarZoneBuildingSharedData> sharedData) override {
    if (!renderer || !sharedData || !sharedData->building) return false;
    renderer->color = sharedData->building->OwnType() == WarZone::TargetOwnType::Enemy ? kEnemyTint : kUserTint;
    return true;
  }
  // The colour from Initialize stays, as nothing here recomputes it.
  void ReInitialize() override {}

  engine::SpriteRenderer* renderer = nullptr;
};

// The bar, the hit points and the canvas group of the hall's display.
void AddHealthDisplay(engine::GameObject* root, WarZone::WarZoneBuildingHealth* health) {
  // The canvas holds the panel, and the panel holds the text and the bar, so the group's alpha on
  // the panel fades all of them together.
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("HealthCanvas", root->transform());
  // Kept facing the way the camera looks.
  canvasObject->AddComponent<WarZone::HealthCanvasLookCamera>();
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
  // The canvas is 136 units tall, 40 more than the panel, which at 1/64 scale makes 2.125 world
  // units.
  Rect(canvasObject)->setSizeDelta({kPanelSize.x, kPanelSize.y + 40});
  canvasObject->transform()->setLocalPosition(kDisplayPosition);
  canvasObject->transform()->setLocalRotation(
      engine::Quaternion::Euler(kDisplayTurn.x, kDisplayTurn.y, kDisplayTurn.z));
  canvasObject->transform()->setLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});

  engine::GameObject* panel = engine::ui::CreateUIObject("Panel", canvasObject->transform());
  Rect(panel)->setSizeDelta(kPanelSize);
  auto* back = panel->AddComponent<engine::ui::Image>();
  back->color = InGameUI::kPanelColor;
  back->raycastTarget = false;
  auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
  // Dimmed until the first hit makes it opaque, yet readable from the start.
  group->alpha = 0.8f;
  group->blocksRaycasts = false;

  engine::GameObject* hitPoints = engine::ui::CreateUIObject("HitPoints", panel->transform());
  // With a zero size delta the text fills its anchors: from 45% of the panel's height, 43.2 of 96
  // units, up to the top edge.
  Rect(hitPoints)->setAnchorMin({0, 0.45f});
  Rect(hitPoints)->setAnchorMax({1, 1});
  Rect(hitPoints)->setSizeDelta({0, 0});
  auto* text = hitPoints->AddComponent<engine::ui::Text>();
  text->fontSize = 40;
  text->color = InGameUI::kPanelInk;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  engine::GameObject* barBack = engine::ui::CreateUIObject("BarBack", panel->transform());
  Rect(barBack)->setAnchoredPosition({0, -24});
  Rect(barBack)->setSizeDelta({kBarWidth, 28});
  auto* barImage = barBack->AddComponent<engine::ui::Image>();
  barImage->color = kBarBack;
  barImage->raycastTarget = false;

  // Pinned at its left edge, so it drains toward the left.
  engine::GameObject* fill = engine::ui::CreateUIObject("Fill", barBack->transform());
  // Both anchors sit on the left edge and span the full height, so the size delta's x is the bar's
  // real width and its zero y means as tall as the back.
  Rect(fill)->setAnchorMin({0, 0});
  Rect(fill)->setAnchorMax({0, 1});
  Rect(fill)->setPivot({0, 0.5f});
  Rect(fill)->setSizeDelta({kBarWidth, 0});
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  fillImage->color = kBarFill;
  fillImage->raycastTarget = false;
  auto* filler = fill->AddComponent<WarZone::UIImageFillerWarZone>();
  filler->image = fillImage;
  filler->type = WarZone::UIImageFillerWarZone::Type::Horizontal;
  // The upper end must equal the width the fill is built with, 296 units, or a full bar would not
  // match its back.
  filler->range = {0, kBarWidth};

  // The health component finds nothing by itself here: these pointers are its only link to the
  // display, so a renamed or moved child needs no change as long as they are set.
  health->canvasGroup = group;
  health->imageFiller = filler;
  health->healthText = text;
  health->canvasRect = Rect(panel);
  health->enemyOffset = {0, 20};
  health->duration = 0.2f;
  health->scaleAmount = 1.15f;
}

engine::GameObject* BuildTownHall(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("TownHall", parent);
  auto* hall = root->AddComponent<WarZone::WarZoneBuilding>();
  hall->typeData = engine::Resources::Load<Global::Data::BuildingTypeData>(kTownHallTypePath);

  // The body is 5.9 units wide, which leaves a gap of 0.05 on each side so that neighbouring
  // blocks stay distinct.
  engine::SpriteRenderer* body = FlatSprite(root->transform(), "Body", kHallSide - 0.1f, 0.02f);
  auto* visual = root->AddComponent<WarZone::WarZoneBuildingVisualController>();
  visual->buildingRenderer = body;
  // The tint works on the same renderer as the visual controller and sets nothing but its colour.
  root->AddComponent<HallSideTint>()->renderer = body;

  auto* obstacle = root->AddComponent<WarZone::WarZoneBuildingNavMeshObstacle>();
  // The wrapper drives the engine's obstacle through this pointer, and both sit on the root so
  // that the obstacle follows the hall.
  obstacle->navMeshObstacle = root->AddComponent<engine::NavMeshObstacle>();

  AddHealthDisplay(root, root->AddComponent<WarZone::WarZoneBuildingHealth>());
  return root;
}

// One row per prefab: the type and side are the lookup key, the name is the registered path and
// the side length is in world units.
struct VisualTemplate {
  WarZoneBuildingVisualType type;
  bool isEnemy;
  const char* name;
  float side;
};

// The table must outlive registration, since the builders keep references to its rows and the
// lookup returns its name pointers. Town halls have a type for each side, while barracks and
// academy share one type and differ only by the enemy flag.
const VisualTemplate kVisuals[] = {
    {WarZoneBuildingVisualType::UserTownHall, false, "Battle/Visuals/UserTownHall", 4},
    {WarZoneBuildingVisualType::EnemyTownHall, true, "Battle/Visuals/EnemyTownHall", 4},
    {WarZoneBuildingVisualType::Barracks, false, "Battle/Visuals/UserBarracks", 3},
    {WarZoneBuildingVisualType::Barracks, true, "Battle/Visuals/EnemyBarracks", 3},
    {WarZoneBuildingVisualType::Academy, false, "Battle/Visuals/UserAcademy", 3},
    {WarZoneBuildingVisualType::Academy, true, "Battle/Visuals/EnemyAcademy", 3},
};

// Set up before the object is injected: the controller reads its side then.
WarZone::WarZoneBuildingVisualControllerNew* AddVisualController(engine::SpriteRenderer* renderer,
                                                                 const VisualTemplate& v, bool isShadow) {
  auto* controller = renderer->gameObject()->AddComponent<WarZone::WarZoneBuildingVisualControllerNew>();
  // Shadow and body controllers load the same data asset; the type, side and shadow flags set
  // below tell them apart.
  controller->data =
      engine::Resources::Load<WarZone::WarZoneBuildingVisualDataNew>(WarZone::WarZoneBuildingVisualDataNewPath);
  controller->type = v.type;
  controller->isEnemy = v.isEnemy;
  controller->isShadow = isShadow;
  controller->spriteRenderer = renderer;
  return controller;
}

engine::GameObject* BuildVisual(const VisualTemplate& v, engine::Transform* parent) {
  std::string name = v.name;
  // The object takes the part after the last slash, so "Battle/Visuals/EnemyBarracks" becomes
  // "EnemyBarracks". A name without a slash is kept whole, because npos plus one wraps to zero.
  engine::GameObject* root = engine::GameObject::Create(name.substr(name.rfind('/') + 1), parent);
  root->AddComponent<WarZone::WarZoneBuildingVisualNew>();
  // A shadow 0.4 wider than the body shows a rim of 0.2 on each side: 4.4 under a town hall of 4.
  engine::SpriteRenderer* shadow = FlatSprite(root->transform(), "Shadow", v.side + 0.4f, 0.01f);
  shadow->color = engine::Color(0, 0, 0, 0.35f);
  // Drawn before the body, which keeps the default order.
  shadow->sortingOrder = -1;
  AddVisualController(shadow, v, true);
  engine::SpriteRenderer* body = FlatSprite(root->transform(), "Body", v.side, 0.03f);
  body->color = v.isEnemy ? kEnemyTint : kUserTint;
  AddVisualController(body, v, false);
  return root;
}

}  // namespace

// Both type and side must match: Barracks with the enemy flag gives
// "Battle/Visuals/EnemyBarracks", but UserTownHall with it has no row and gives null, which the
// caller has to handle.
const char* BattleBuildingVisualPrefab(WarZoneBuildingVisualType type, bool isEnemy) {
  for (const VisualTemplate& v : kVisuals)
    if (v.type == type && v.isEnemy == isEnemy) return v.name;
  return nullptr;
}

void RegisterBattleHallPrefabs() {
  // The asset types come first, because the builders registered below load battle assets by type
  // when they run.
  WarZone::RegisterBattleAssetTypes();
  engine::Prefabs::Register(kBattleTownHallPrefab, BuildTownHall);
  // Capturing the row by reference is sound only because the table has static storage.
  for (const VisualTemplate& v : kVisuals)
    engine::Prefabs::Register(v.name, [&v](engine::Transform* parent) { return BuildVisual(v, parent); });
}

}  // namespace Scenes
