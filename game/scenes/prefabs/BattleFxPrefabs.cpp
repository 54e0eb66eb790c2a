/*
 * Builds the battle's short-lived effect objects in code and registers a builder for each under
 * its prefab name. Registration stores the builders, and a builder runs when its prefab is
 * instantiated. The list of hit kinds drives both the registration and the references given to the
 * effect manager, and one naming function serves both, so the two cannot drift apart.
 */
#include "game/scenes/prefabs/BattleFxPrefabs.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/effects/EffectObject.h"
#include "game/battle/projectiles/WarZoneArrow.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"

namespace Scenes {

namespace {

using Global::Data::BarracksSoldier;

// Above the soldiers and halls they play on.
constexpr int kBattleFxSortingOrder = 110;

const engine::Color kArrowColor{0.55f, 0.35f, 0.15f, 1};
const engine::Color kBlastColor{1.0f, 0.5f, 0.15f, 1};
const engine::Color kHitColor{1.0f, 1.0f, 0.85f, 1};

// The size is written to the sprite and not to the renderer, so each sprite name here is paired
// with a single size.
engine::SpriteRenderer* AddSprite(engine::GameObject* go, const std::string& spriteName, engine::Vector2 size,
                                  engine::Color tint) {
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* sprite = engine::Sprite::Get(spriteName);
  sprite->size = size;
  renderer->sprite = sprite;
  renderer->color = tint;
  renderer->sortingOrder = kBattleFxSortingOrder;
  return renderer;
}

// A short burst: plays when enabled and is over after `seconds`.
engine::ParticleSystem* AddBurst(engine::GameObject* go, float seconds) {
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  particles->loop = false;
  // Half the time goes to emitting and half to the last particle's life: for 0.9 seconds, emission
  // ends at 0.45 and a particle born then is gone at 0.9.
  particles->duration = seconds * 0.5f;
  particles->startLifetime = seconds * 0.5f;
  particles->playOnAwake = true;
  return particles;
}

engine::GameObject* BuildArrow(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("Arrow", parent);
  go->AddComponent<WarZone::WarZoneArrow>();
  // The arrow looks along its flight (its forward); the shaft's long side
  // is turned onto that axis.
  auto* shaft = engine::GameObject::Create("Shaft", go->transform());
  // A quarter turn about x carries the sprite's local y, its 0.7 long side, onto the parent's z.
  // It sits on the child so that the root's own rotation stays free for aiming.
  shaft->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  AddSprite(shaft, "WarZone_Arrow", {0.12f, 0.7f}, kArrowColor);
  return go;
}

engine::GameObject* BuildBlast(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("BomberBlast", parent);
  auto* blast = go->AddComponent<WarZone::WarZoneBomberVfx>();
  // The burst shares the object with the sprite, and the blast component gets a direct pointer to
  // it.
  blast->vfx = AddBurst(go, 0.9f);
  AddSprite(go, "WarZone_BomberBlast", {2.0f, 2.0f}, kBlastColor);
  return go;
}

// The kind's enum name builds both the object and the sprite name: Archer gives "ArcherHit" and
// "WarZone_Hit_Archer". Renaming an enum value therefore changes which sprite is looked up.
engine::GameObject* BuildHit(BarracksSoldier kind, engine::Transform* parent) {
  const std::string name = engine::EnumName(kind);
  auto* go = engine::GameObject::Create(name + "Hit", parent);
  auto* effect = go->AddComponent<WarZone::EffectObject>();
  effect->soldierType = kind;
  effect->particleSystem = AddBurst(go, 0.4f);
  AddSprite(go, "WarZone_Hit_" + name, {0.5f, 0.5f}, kHitColor);
  return go;
}

// Archer gives "WarZone/Hit/Archer".
std::string HitPrefabName(BarracksSoldier kind) { return "WarZone/Hit/" + engine::EnumName(kind); }

}  // namespace

// A kind added here gets a template and a reference with no other change in this file. The list is
// built on the first call and stays for the whole run, so the returned reference remains valid.
const std::vector<BarracksSoldier>& BattleHitEffectKinds() {
  static const std::vector<BarracksSoldier> kinds = {
      BarracksSoldier::Barbarian,     BarracksSoldier::Archer,     BarracksSoldier::Giant,
      BarracksSoldier::Goblin,        BarracksSoldier::Healer,     BarracksSoldier::Dragon,
      BarracksSoldier::Pekka,         BarracksSoldier::BabyDragon, BarracksSoldier::Miner,
      BarracksSoldier::HogRiderModel, BarracksSoldier::Golem,      BarracksSoldier::HeadHunter,
      BarracksSoldier::BarbarianKing,
  };
  return kinds;
}

std::vector<engine::PrefabRef> BattleHitEffectPrefabs() {
  std::vector<engine::PrefabRef> out;
  for (BarracksSoldier kind : BattleHitEffectKinds()) out.push_back({HitPrefabName(kind)});
  return out;
}

void RegisterBattleFxPrefabs() {
  engine::Prefabs::Register(kWarZoneArrowPrefab, BuildArrow);
  engine::Prefabs::Register(kWarZoneBomberBlastPrefab, BuildBlast);
  // The kind is captured by value, since the builder runs long after the loop variable is gone.
  for (BarracksSoldier kind : BattleHitEffectKinds())
    engine::Prefabs::Register(HitPrefabName(kind),
                              [kind](engine::Transform* parent) { return BuildHit(kind, parent); });
}

}  // namespace Scenes
