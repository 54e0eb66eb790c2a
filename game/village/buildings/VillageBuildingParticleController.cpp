/*
 * Starts the effect when a new building completes, or at load when the building is neither
 * upgrading nor being built, and from then on lets the upgrade events stop and restart it.
 * BuildInitialize only marks the building as new, and OnCompleteBuild does nothing without that
 * mark. No handle to a spawned effect is kept: StopParticle finds it again among the parent's
 * children, so it and StartParticle must resolve the same parent.
 */
#include "game/village/buildings/VillageBuildingParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/particles/ParticleSpawnType.h"
#include "game/core/pools/IPoolObject.h"
#include "game/village/buildings/BuildingSharedData.h"

namespace InVillage::Buildings {

void VillageBuildingParticleController::Awake() {
  if (!vfxParent) vfxParent = transform();
}

void VillageBuildingParticleController::BuildInitialize(engine::Vector2Int) {
  if (isActive) _isFirstBuild = true;
}

void VillageBuildingParticleController::OnCompleteBuild() {
  if (!isActive || !_isFirstBuild) return;
  StartParticle();
  Subscribe();
}

void VillageBuildingParticleController::LoadInitialize(engine::Vector2Int) {
  if (!isActive || !SharedData()) return;
  int left = 0;
  // Asked first: the query completes an upgrade that ran out meanwhile.
  const bool upgrading = SharedData()->IsInUpgradeProcess(left);
  if (!upgrading && !SharedData()->IsInBuildProcess()) StartParticle();
  Subscribe();
}

void VillageBuildingParticleController::StartParticle() {
  Events::ParticleSpawnEvent e;
  const engine::Vector3 at = (vfxPoint ? vfxPoint : transform())->position();
  e.spawnPosition = at;
  e.targetPosition = at;
  e.spawnParent = vfxParent ? vfxParent : transform();
  e.isMove = false;
  e.ActiveParticleType = static_cast<int32_t>(EcsParticleSystem::ParticleSpawnType::VillageParticleType);
  e.villageType = static_cast<int32_t>(particleType);
  Events::EventBusProvider::Instance().Publish(e);
}

void VillageBuildingParticleController::StopParticle() {
  engine::Transform* parent = vfxParent ? vfxParent : transform();
  size_t i = 0;
  // childCount is read anew on each pass because a reset can shrink the list. With effects A and
  // B, once A leaves, B slides to index 0 and is handled there without a step.
  while (i < parent->childCount()) {
    engine::Transform* child = parent->GetChild(i);
    auto* pooled = child->gameObject()->GetComponent<Zarn::PoolSystem::IPoolObject>();
    if (!pooled) break;
    pooled->TryManuelResetObject();
    // A returned effect leaves the parent; one that stays is stepped over.
    if (i < parent->childCount() && parent->GetChild(i) == child) ++i;
  }
}

void VillageBuildingParticleController::Subscribe() {
  if (!SharedData()) return;
  // Old handlers go first, so that a repeated call cannot leave two of them and make one upgrade
  // end spawn two effects.
  Unsubscribe();
  auto& events = SharedData()->EventData;
  _subscriptions.push_back(events.OnBuildUpgradeStart.Add([this] { StopParticle(); }));
  _subscriptions.push_back(events.OnBuildUpgradeEnd.Add([this] { StartParticle(); }));
  _subscriptions.push_back(events.OnBuildingUpgradeCancel.Add([this] { StartParticle(); }));
}

void VillageBuildingParticleController::Unsubscribe() { _subscriptions.clear(); }

// The handlers capture this, so they must not outlive the component.
void VillageBuildingParticleController::OnDestroy() { Unsubscribe(); }

}  // namespace InVillage::Buildings
