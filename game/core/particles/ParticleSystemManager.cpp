/*
 * TriggerParticle starts the Trigger coroutine and lets go of its task; Trigger derives the kind
 * from the event, awaits the factory, then plays the item and parents it. The event travels by
 * value, so the coroutine still has its own copy once the publisher has moved on.
 */
#include "game/core/particles/ParticleSystemManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/particles/IParticleObject.h"
#include "game/core/particles/ParticleSpawnType.h"

namespace EcsParticleSystem {

void ParticleSystemManager::TriggerParticle(Events::ParticleSpawnEvent e) {
  if (!ParticleFactory) return;
  Trigger(ParticleFactory, e).Forget();
}

ParticleKind ParticleSystemManager::GetParticleIndex(const Events::ParticleSpawnEvent& e) {
  switch (static_cast<ParticleSpawnType>(e.ActiveParticleType)) {
    case ParticleSpawnType::None:
      return static_cast<ParticleTestType>(e.Type);
    case ParticleSpawnType::CharacterProjectileDamageType:
      return static_cast<ProjectileDamageParticleType>(e.projectileDamageType);
    case ParticleSpawnType::BeforeProjectileType:
      return static_cast<BeforeProjectileParticleType>(e.damageType);
    case ParticleSpawnType::VillageParticleType:
      return static_cast<VillageParticleType>(e.villageType);
    case ParticleSpawnType::WarZoneParticleType:
      return static_cast<WarZoneParticleType>(e.WarZoneType);
    case ParticleSpawnType::BuildingDamageType:
      return static_cast<BuildingDamageType>(e.BuildingDamageType);
    case ParticleSpawnType::CharacterMeleeDamageType:
      return static_cast<CharacterMeleeDamageType>(e.CharacterMeleeDamageType);
  }
  // A spawn type outside the cases above ends up here as a plain -1 rather than a value of one of
  // the enumerations.
  return int32_t{-1};
}

engine::Vector3 ParticleSystemManager::PlayPosition(const Events::ParticleSpawnEvent& e) {
  // A target within 1e-5 of the origin counts as unset. With spawn (3,0,1) and target (0,0,0), a
  // still request plays at (3,0,1) and a moving one at (0,0,0).
  const bool noTarget = (e.targetPosition - engine::Vector3::zero()).sqrMagnitude() < 1e-10f;
  return !e.isMove && noTarget ? e.spawnPosition : e.targetPosition;
}

engine::Task<> ParticleSystemManager::Trigger(IParticleFactory* factory, Events::ParticleSpawnEvent e) {
  // The parent is the publisher's and only sure to live through the publish.
  engine::WeakRef<engine::GameObject> parent(e.spawnParent ? e.spawnParent->gameObject() : nullptr);
  // Cleared before the first suspension, so that only the weak reference is left to use after the
  // await.
  e.spawnParent = nullptr;
  IParticleObject* item =
      co_await factory->GetParticle(GetParticleIndex(e), e.spawnPosition, engine::Quaternion::identity(), e.isMove);
  if (!item) co_return;
  item->Play(PlayPosition(e), {});
  engine::GameObject* go = item->GetSceneObject();
  // The parent may have been destroyed during the await; the item then plays on without being
  // attached.
  if (go && parent.usable()) go->transform()->SetParent(parent->transform(), true);
}

}  // namespace EcsParticleSystem
