// The soldier's animator: walking and attacking flags from its state, the
// facing toward its target on every physics step (turned by the kind's
// offset angle), and the K debug key that turns that angle by 45 degrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/soldier/IWarZoneSoldierComponent.h"
#include "game/battle/soldier/SoldierState.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace WarZone {

class WarZoneSoldierAnimation final : public engine::MonoBehaviour,
                                      public IWarZoneSoldierComponent,
                                      public IWarZoneSoldierInitialize {
 public:
  WarZoneSoldierAnimation();

  void OnAttack() override;
  void OnMoveStart() override;
  void OnChangeTarget(ITarget*) override {}
  void OnDeath() override {}
  void OnEndWar() override;
  bool Initialize(WarZoneSoldierSharedData* sharedData) override;
  void OnChangeStateHandler(SoldierState state);

  int Angle() const { return _angle; }

  engine::Animator* animator = nullptr;
  engine::NavMeshAgent* navMeshAgent = nullptr;
  bool _offsetOn = false;

 protected:
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  WarZoneSoldierSharedData* _sharedData = nullptr;
  int _angle = 0;
  int _isWalkingHash;
  int _xDirectionHash;
  int _zDirectionHash;
  int _isAttackingHash;
  engine::Subscription _stateHandler;
};

}  // namespace WarZone
