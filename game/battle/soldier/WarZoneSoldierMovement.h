// Walks the soldier's navigation agent to its target every frame, stopping
// at its stop distance plus the target's offset; the agent never turns the
// soldier. At the end of the battle the agent is stopped.
#pragma once

#include "engine/core/Component.h"
#include "game/battle/soldier/IWarZoneSoldierComponent.h"

namespace engine {
class NavMeshAgent;
}

namespace WarZone {

class WarZoneSoldierMovement final : public engine::MonoBehaviour,
                                     public IWarZoneSoldierInitialize,
                                     public IWarZoneSoldierComponent {
 public:
  bool Initialize(WarZoneSoldierSharedData* sharedData) override;
  void Move(ITarget* target);

  void OnAttack() override {}
  void OnMoveStart() override {}
  void OnChangeTarget(ITarget*) override {}
  void OnDeath() override {}
  void OnEndWar() override;

  float StopDistance() const { return _stopDistance; }

  engine::NavMeshAgent* navMeshAgent = nullptr;
  float minStopDistance = 0.75f;

 protected:
  void Update() override;

 private:
  WarZoneSoldierSharedData* _sharedData = nullptr;
  float _stopDistance = 0;
};

}  // namespace WarZone
