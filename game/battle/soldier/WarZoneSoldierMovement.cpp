/*
 * Works out the stop distance once, in Initialize, and shares it so that the state attacks from
 * where the agent halts. Update then sends the target's position again each frame, which lets the
 * soldier follow a moving target.
 */
#include "game/battle/soldier/WarZoneSoldierMovement.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/targets/ITarget.h"

namespace WarZone {

bool WarZoneSoldierMovement::Initialize(WarZoneSoldierSharedData* sharedData) {
  if (!sharedData) return false;
  _sharedData = sharedData;
  // With the default minimum of 0.75, a range of 2 gives 2.75.
  _stopDistance = minStopDistance + sharedData->warStaticData.range;
  sharedData->stopDistance = _stopDistance;
  if (navMeshAgent) {
    // Cast before dividing to keep the fraction: 35 becomes 3.5.
    navMeshAgent->speed = static_cast<float>(sharedData->warStaticData.movementSpeed) / 10.0f;
    navMeshAgent->stoppingDistance = _stopDistance;
    navMeshAgent->updateRotation = false;
  }
  return true;
}

void WarZoneSoldierMovement::Update() {
  if (_sharedData) Move(_sharedData->Target());
}

void WarZoneSoldierMovement::Move(ITarget* target) {
  if (!target || !target->Transform() || !navMeshAgent) return;
  // Set again on each call because the offset belongs to the target, which can change.
  navMeshAgent->stoppingDistance = _stopDistance + target->Offset();
  navMeshAgent->SetDestination(target->Transform()->position());
}

void WarZoneSoldierMovement::OnEndWar() {
  if (navMeshAgent) navMeshAgent->isStopped = true;
}

}  // namespace WarZone
