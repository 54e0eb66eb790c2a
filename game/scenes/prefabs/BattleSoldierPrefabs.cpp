/*
 * Builds soldier game objects in code and registers one builder per enum value, so a soldier
 * prefab can be made by name. The lookup of type data sits inside the build, so the data set is
 * read when a soldier is built and not at registration. A build starts with the root and its
 * soldier part, then adds the agent, body sprite, animator, movement, attack, animation and health
 * bar, handing the agent and animator to the parts that use them. The spawner's list walks the
 * same enum and uses the same name function as registration, which keeps the two in step.
 */
#include "game/scenes/prefabs/BattleSoldierPrefabs.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/attacks/AttackKinds.h"
#include "game/battle/health/HealthCanvasLookCamera.h"
#include "game/battle/health/HealthCanvasLookManager.h"
#include "game/battle/health/UIImageFillerWarZone.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierAnimation.h"
#include "game/battle/soldier/WarZoneSoldierHealth.h"
#include "game/battle/soldier/WarZoneSoldierMovement.h"
#include "game/data/DataPaths.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"

namespace Scenes {

using Global::Data::BarracksSoldier;

namespace {

// Above the ground and the halls' footprints.
constexpr int kSoldierSortingOrder = 10;
// Used for both width and height, so the body is a square of 1.2.
constexpr float kBodySide = 1.2f;

// Walks the provider's list and returns the first entry whose Type() equals the kind, so a later
// duplicate is ignored and null entries are skipped. The result is null when the provider does not
// load or no entry matches, and BuildSoldier passes that null on in typeData.
Global::Data::SoldierTypeData* TypeDataOf(BarracksSoldier kind) {
  auto* provider = engine::Resources::Load<Global::Data::SoldierTypeDataProvider>(
      Global::Data::DataPaths::SoldierTypeDataProviderPath);
  if (!provider) return nullptr;
  for (Global::Data::SoldierTypeData* type : provider->data)
    if (type && type->Type() == kind) return type;
  return nullptr;
}

// Adds exactly one attack part to the root, since each case returns after its own. Kinds whose
// attack needs a child object, such as a beam or a hand point, get that child here too, already
// wired to the part.
void AddAttack(engine::GameObject* root, BarracksSoldier kind) {
  switch (kind) {
    case BarracksSoldier::Barbarian:
      root->AddComponent<WarZone::BarbarianAttack>();
      return;
    case BarracksSoldier::Giant:
      root->AddComponent<WarZone::GiantAttack>();
      return;
    case BarracksSoldier::Goblin:
      root->AddComponent<WarZone::ThiefAttack>();
      return;
    case BarracksSoldier::Wizard:
    // Both kinds share one build: the attack part and a beam child whose particle system is handed
    // over in effect.
    case BarracksSoldier::Witch: {
      auto* mage = root->AddComponent<WarZone::MageAttack>();
      engine::GameObject* beam = engine::GameObject::Create("Beam", root->transform());
      beam->transform()->setLocalPosition({0, 0.5f, 0});
      auto* particles = beam->AddComponent<engine::ParticleSystem>();
      // With play on awake and looping both off, the beam stays idle until something plays it. The
      // emission time of 0.3 s and the particle life of 0.2 s add up to 0.5 s for one play.
      particles->playOnAwake = false;
      particles->loop = false;
      particles->duration = 0.3f;
      particles->startLifetime = 0.2f;
      auto* look = beam->AddComponent<engine::SpriteRenderer>();
      look->sprite = engine::Sprite::Get("Beam");
      look->drawMode = engine::SpriteDrawMode::Sliced;
      look->size = {0.15f, 0.15f};
      look->color = engine::Color(0.6f, 0.85f, 1.0f, 1);
      // 10 + 1 = 11, one above the body, so the beam draws over the soldier that casts it.
      look->sortingOrder = kSoldierSortingOrder + 1;
      mage->effect = particles;
      return;
    }
    case BarracksSoldier::Archer: {
      auto* archer = root->AddComponent<WarZone::ArcherAttack>();
      // An empty child that marks a position. As a child of the root it moves and turns with the
      // archer, so the attack can read its transform at any time.
      engine::GameObject* hand = engine::GameObject::Create("HandPoint", root->transform());
      hand->transform()->setLocalPosition({0.25f, 0.6f, 0});
      archer->handPoint = hand->transform();
      return;
    }
    case BarracksSoldier::WallBreaker:
      root->AddComponent<WarZone::BomberAttack>();
      return;
    case BarracksSoldier::Balloon:
      root->AddComponent<WarZone::BalloonAttack>();
      return;
    default:
      // The kinds without an attack of their own fight hand to hand.
      root->AddComponent<WarZone::BarbarianAttack>();
      return;
  }
}

// The bar on a world-space canvas above the body, hidden until the first hit.
WarZone::WarZoneSoldierHealth* AddHealth(engine::GameObject* root) {
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("HealthCanvas", root->transform());
  // Kept facing the way the camera looks.
  canvasObject->AddComponent<WarZone::HealthCanvasLookCamera>();
  auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
  // The cast relies on CreateUIObject giving the object a RectTransform; the same holds for the
  // back and the fill below.
  auto* rect = static_cast<engine::ui::RectTransform*>(canvasObject->transform());
  rect->setSizeDelta({1.0f, 0.16f});
  rect->setLocalPosition({0, 1.1f, 0});
  auto* group = canvasObject->AddComponent<engine::ui::CanvasGroup>();
  // Zero alpha on the group hides the back and the fill together, so the health part needs one
  // handle for both.
  group->alpha = 0;

  engine::GameObject* back = engine::ui::CreateUIObject("Back", canvasObject->transform());
  auto* backRect = static_cast<engine::ui::RectTransform*>(back->transform());
  // Anchors at opposite corners with a zero size delta stretch the back over the whole canvas.
  backRect->setAnchorMin({0, 0});
  backRect->setAnchorMax({1, 1});
  backRect->setSizeDelta({0, 0});
  back->AddComponent<engine::ui::Image>()->color = engine::Color(0.1f, 0.1f, 0.1f, 0.85f);

  engine::GameObject* fill = engine::ui::CreateUIObject("Fill", canvasObject->transform());
  auto* fillRect = static_cast<engine::ui::RectTransform*>(fill->transform());
  // Pinned at the left edge: the bar shrinks toward it.
  fillRect->setAnchorMin({0, 0.5f});
  fillRect->setAnchorMax({0, 0.5f});
  fillRect->setPivot({0, 0.5f});
  fillRect->setAnchoredPosition({0, 0});
  // Both anchors sit at one point, so the size delta is the real size. The width equals the canvas
  // width, and the height of 0.12 against 0.16 leaves 0.02 of the back showing above and below.
  fillRect->setSizeDelta({1.0f, 0.12f});
  auto* image = fill->AddComponent<engine::ui::Image>();
  image->color = engine::Color(0.3f, 0.9f, 0.3f, 1);
  auto* filler = fill->AddComponent<WarZone::UIImageFillerWarZone>();
  filler->image = image;
  filler->type = WarZone::UIImageFillerWarZone::Type::Horizontal;
  // The upper end equals the fill's full width of 1.0 set above; change the two together.
  filler->range = {0, 1.0f};

  auto* health = root->AddComponent<WarZone::WarZoneSoldierHealth>();
  health->canvasGroup = group;
  health->imageFiller = filler;
  return health;
}

engine::GameObject* BuildSoldier(BarracksSoldier kind, engine::Transform* parent) {
  // The enum name is used twice: Giant gives a root called "Soldier_Giant" and a body sprite
  // looked up as "Giant".
  const std::string name = engine::EnumName(kind);
  engine::GameObject* root = engine::GameObject::Create("Soldier_" + name, parent);
  auto* soldier = root->AddComponent<WarZone::WarZoneSoldier>();
  soldier->typeData = TypeDataOf(kind);
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  soldier->navMeshAgent = agent;

  // A labelled quad lying on the ground, tinted by side when it spawns.
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  // The small lift keeps the quad off the ground plane, and the quarter turn about x lays the
  // upright sprite flat.
  body->transform()->setLocalPosition({0, 0.05f, 0});
  body->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* look = body->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::Sprite::Get(name);
  look->drawMode = engine::SpriteDrawMode::Sliced;
  look->size = {kBodySide, kBodySide};
  look->sortingOrder = kSoldierSortingOrder;
  soldier->sideTint = look;

  auto* animator = root->AddComponent<engine::Animator>();
  auto* movement = root->AddComponent<WarZone::WarZoneSoldierMovement>();
  movement->navMeshAgent = agent;
  AddAttack(root, kind);
  auto* animation = root->AddComponent<WarZone::WarZoneSoldierAnimation>();
  animation->animator = animator;
  animation->navMeshAgent = agent;
  AddHealth(root);
  return root;
}

}  // namespace

std::string BattleSoldierPrefabName(BarracksSoldier kind) { return "Battle/Soldier/" + engine::EnumName(kind); }

// The callback captures the kind by value because it is used after the loop variable has gone.
void RegisterBattleSoldierPrefabs() {
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>())
    engine::Prefabs::Register(BattleSoldierPrefabName(kind),
                              [kind](engine::Transform* parent) { return BuildSoldier(kind, parent); });
}

std::vector<WarZone::SoldierPrefabEntry> BattleSoldierPrefabEntries() {
  std::vector<WarZone::SoldierPrefabEntry> out;
  for (BarracksSoldier kind : engine::EnumValues<BarracksSoldier>())
    out.push_back({kind, BattleSoldierPrefabName(kind)});
  return out;
}

}  // namespace Scenes
