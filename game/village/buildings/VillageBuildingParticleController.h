// A building part that keeps the building's standing effect (a camp fire, a
// collector's bubbles) running: it asks the particle system for it through
// the event bus, stops it while the building is upgraded by handing the
// pooled effects under its parent back to their pools, and starts it again
// when the upgrade ends or is cancelled. Acts only when isActive is set.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/core/particles/ParticleTypes.h"
#include "game/village/buildings/VillageBuildingPart.h"

namespace engine {
class Transform;
}

namespace InVillage::Buildings {

class VillageBuildingParticleController : public VillageBuildingPart {
 public:
  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  // Publishes the effect's ParticleSpawnEvent at vfxPoint under vfxParent.
  void StartParticle();
  // Returns every pooled effect under vfxParent before its first other child.
  void StopParticle();

  // Authored.
  EcsParticleSystem::VillageParticleType particleType = EcsParticleSystem::VillageParticleType::none;
  engine::Transform* vfxPoint = nullptr;
  bool isActive = false;
  // The effect's parent; the controller's own transform when left empty.
  engine::Transform* vfxParent = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();

  bool _isFirstBuild = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InVillage::Buildings
