/*
 * Turns a constant table of particle effects into prefabs. A row gives the effect's name, pool
 * asset, play time and tint, and one Build function makes the object from it. The play time also
 * decides whether the particles loop. Registration stores a callback per row that refers to the
 * row in place, so a new effect takes one more row and the pool asset it names.
 */
#include "game/scenes/prefabs/FxPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/particles/DefaultParticleItem.h"
#include "game/core/pools/Pool.h"

namespace Scenes {

namespace {

// One row of the table. The kind serves three times: as the object's name, as the prefab name
// after "Fx/" and as the sprite name after "Fx_". The pointers are to string literals, so they
// stay valid for the whole run.
struct FxTemplate {
  const char* kind;
  const char* pool;
  // Seconds out after each play; 0: a standing effect, returned by hand.
  float lifeTime;
  engine::Color tint;
};

// The tints stand above the table because its rows copy them, and globals in one file are
// initialised from top to bottom.
const engine::Color kElixir{0.85f, 0.35f, 0.95f, 1};
const engine::Color kGold{1.0f, 0.82f, 0.2f, 1};
const engine::Color kFire{1.0f, 0.5f, 0.15f, 1};
const engine::Color kHit{1.0f, 1.0f, 0.85f, 1};
const engine::Color kSmoke{0.6f, 0.6f, 0.6f, 1};
const engine::Color kMagic{0.5f, 0.8f, 1.0f, 1};

const FxTemplate kTemplates[] = {
    {"ElixirCollect", "Pools/Village/ElixirCollect", 1.2f, kElixir},
    {"GoldCollect", "Pools/Village/GoldCollect", 1.2f, kGold},
    {"ArmyCampFire", "Pools/Village/ArmyCampFire", 0, kFire},
    {"FoodCollectBubble", "Pools/Village/FoodCollectBubble", 0, kElixir},
    {"GoldMineCrunch", "Pools/Village/GoldMineCrunch", 0, kGold},
    {"WitchFireBlast", "Pools/ProjectileDamage/WitchFireBlast", 0.8f, kMagic},
    {"BombBlast", "Pools/ProjectileDamage/BombBlast", 1.0f, kFire},
    {"SuicideBomb", "Pools/ProjectileDamage/SuicideBomb", 1.2f, kFire},
    {"ArcherHit", "Pools/ProjectileDamage/ArcherHit", 0.5f, kHit},
    {"CannonFire", "Pools/BeforeProjectile/CannonFire", 0.5f, kSmoke},
    {"RocketFire", "Pools/BeforeProjectile/RocketFire", 0.6f, kFire},
    {"GrandCannonFire", "Pools/BeforeProjectile/GrandCannonFire", 0.7f, kSmoke},
    {"UnitDead", "Pools/WarZone/UnitDead", 1.5f, kSmoke},
    {"BuildingDestroy", "Pools/WarZone/BuildingDestroy", 2.0f, kSmoke},
    {"SoldierSpawn", "Pools/WarZone/SoldierSpawn", 0.8f, kMagic},
    {"CannonBlast", "Pools/BuildingDamage/CannonBlast", 0.6f, kFire},
    {"ArcherBlast", "Pools/BuildingDamage/ArcherBlast", 0.5f, kHit},
    {"RocketBlast", "Pools/BuildingDamage/RocketBlast", 0.8f, kFire},
    {"BarbarianHit", "Pools/CharacterMelee/BarbarianHit", 0.5f, kHit},
    {"GiantHit", "Pools/CharacterMelee/GiantHit", 0.6f, kHit},
    {"BalloonHit", "Pools/CharacterMelee/BalloonHit", 0.8f, kFire},
};

// Above the buildings and soldiers they play on.
constexpr int kFxSortingOrder = 100;

engine::GameObject* Build(const FxTemplate& fx, engine::Transform* parent) {
  auto* go = engine::GameObject::Create(fx.kind, parent);
  auto* item = go->AddComponent<EcsParticleSystem::DefaultParticleItem>();
  // The pool is looked up by its path while the object is built, so registration itself loads no
  // pool.
  item->_pool = engine::Resources::Load<Zarn::PoolSystem::Pool>(fx.pool);
  item->_lifeTime = fx.lifeTime;

  auto* particles = go->AddComponent<engine::ParticleSystem>();
  const bool standing = fx.lifeTime <= 0;
  particles->loop = standing;
  // A timed effect splits its time 60 to 40 between emitting and the particles' life. For 1.2 s
  // that is 0.72 s and 0.48 s, so the last particle ends as the item's time runs out.
  particles->duration = standing ? 1.0f : fx.lifeTime * 0.6f;
  particles->startLifetime = standing ? 1.0f : fx.lifeTime * 0.4f;
  particles->playOnAwake = true;

  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* sprite = engine::Sprite::Get(std::string("Fx_") + fx.kind);
  // The size is set on the sprite itself, not on the renderer, and is the same for all rows.
  sprite->size = {0.6f, 0.6f};
  renderer->sprite = sprite;
  renderer->color = fx.tint;
  renderer->sortingOrder = kFxSortingOrder;
  return go;
}

}  // namespace

// Capturing the row by reference holds because the table is static and outlives the callbacks.
void RegisterFxPrefabs() {
  for (const FxTemplate& fx : kTemplates)
    engine::Prefabs::Register(std::string("Fx/") + fx.kind,
                              [&fx](engine::Transform* parent) { return Build(fx, parent); });
}

}  // namespace Scenes
