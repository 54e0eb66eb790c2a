// Plays the particle of each ParticleSpawnEvent: fetches an item of the
// named kind from the factory, plays it at the requested place and attaches
// it to the request's spawnParent. The publisher does not wait for it.
#pragma once

#include "engine/async/Task.h"
#include "game/core/events/GameEvents.h"
#include "game/core/particles/ParticleKind.h"
#include "game/core/particles/ParticleSystemBase.h"

namespace EcsParticleSystem {

class ParticleSystemManager final : public ParticleSystemBase<Events::ParticleSpawnEvent> {
 public:
  void TriggerParticle(Events::ParticleSpawnEvent e) override;

  // Where a fetched item plays: the spawn position for a still request
  // without a target, the target position otherwise.
  static engine::Vector3 PlayPosition(const Events::ParticleSpawnEvent& e);

 private:
  static ParticleKind GetParticleIndex(const Events::ParticleSpawnEvent& e);
  static engine::Task<> Trigger(IParticleFactory* factory, Events::ParticleSpawnEvent e);
};

}  // namespace EcsParticleSystem
