// The particle factory asset: one list of (kind, pool) entries per kind
// family. Initialize and Destructor create and destroy every listed pool (in
// field order, then list order); GetParticle serves a kind from the pool of
// the first entry for it. Fetches go one at a time through the factory's
// one-permit semaphore, so one waiting in a Wait pool holds up the rest.
#pragma once

#include <vector>

#include "engine/async/AsyncSemaphore.h"
#include "game/core/particles/ParticleFactoryBase.h"
#include "game/core/particles/ParticleObjectData.h"

namespace EcsParticleSystem {

class DefaultParticleFactory final : public ParticleFactoryBase {
 public:
  void Initialize() override;
  void Destructor() override;
  // An int kind fails the task with "Unsupported particle type".
  engine::Task<IParticleObject*> GetParticle(ParticleKind type, engine::Vector3 spawnPosition,
                                             engine::Quaternion spawnRotation, bool isMove) override;

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<NormalParticleObjectData> _particlesNormal;
  std::vector<CharacterProjectileDamageParticleObjectData> _particlesCharacterProjectileDamage;
  std::vector<BeforeProjectileParticleObjectData> _beforeProjectileDamage;
  std::vector<VillageParticleObjectData> _villageParticleObjectData;
  std::vector<WarZoneParticleObjectData> _warZoneParticleObjectData;
  std::vector<BuildingDamageObjectData> _buildingDamageObjectData;
  std::vector<CharacterMeleeDamageObjectData> _characterMeleeObjectData;

 private:
  // Calls fn on each of the seven lists, in field order.
  template <class Fn>
  void ForEachList(Fn&& fn);
  // The list that serves kind enumeration E.
  template <class E>
  auto& ListFor();
  engine::Task<IParticleObject*> FetchFrom(Zarn::PoolSystem::Pool* pool);

  engine::AsyncSemaphore _semaphore{1, 1};
};

}  // namespace EcsParticleSystem
