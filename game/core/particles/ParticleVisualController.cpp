/*
 * SpawnParticle discards its four arguments; the casts to void are there only to keep the compiler
 * from warning about unused parameters.
 */
#include "game/core/particles/ParticleVisualController.h"

namespace EcsParticleSystem {

void ParticleVisualController::SpawnParticle(engine::Vector3 spawnPosition, engine::Vector3 targetPosition, bool isMove,
                                             VillageParticleType particleType) {
  (void)spawnPosition;
  (void)targetPosition;
  (void)isMove;
  (void)particleType;
}

}  // namespace EcsParticleSystem
