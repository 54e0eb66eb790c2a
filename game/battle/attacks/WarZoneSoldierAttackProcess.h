// The attack part of a soldier. Its Attack state becomes a rhythm: the first
// attack at once, then one every attackSpeed seconds (the period truncated to
// whole milliseconds), each landing attackDamageDelay ms of game time after
// it starts. Any other state, the end of the battle, the soldier's fall and
// the part's destruction cancel the rhythm and every attack still waiting.
// The kinds say what an attack does when it lands.
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/soldier/IWarZoneSoldierComponent.h"
#include "game/battle/soldier/SoldierState.h"
#include "game/battle/targets/WarZoneTargetContainer.h"

namespace WarZone {

class WarZoneSoldierAttackProcess : public engine::MonoBehaviour,
                                    public IWarZoneSoldierComponent,
                                    public IWarZoneSoldierInitialize {
 public:
  void Construct(WarZoneEffectManager* warZoneEffectManager, WarZoneTargetContainer* warZoneTargetContainer);

  // Starts the rhythm (nothing without a target).
  void OnAttack() override;
  void OnMoveStart() override {}
  void OnChangeTarget(ITarget*) override {}
  void OnDeath() override {}
  void OnEndWar() override { CancelAttack(); }
  bool Initialize(WarZoneSoldierSharedData* sharedData) override;

  void CancelAttack();
  bool IsAttacking() const { return static_cast<bool>(_attackDisposable); }

  // attackSpeed seconds as whole milliseconds, truncated: 1.25 -> 1250, 0.9999 -> 999.
  static int AttackPeriodMilliseconds(float attackSpeed);

 protected:
  // What one attack does when it lands.
  virtual void OnAttackTime() = 0;
  // The soldier fell.
  virtual void OnDeadHandler() {}
  void OnDestroy() override;

  // The shared data's target with a transform, or null.
  ITarget* CurrentTarget() const;
  int Damage() const;

  WarZoneSoldierSharedData* _sharedData = nullptr;
  WarZoneEffectManager* _warZoneEffectManager = nullptr;
  WarZoneTargetContainer* _warZoneTargetContainer = nullptr;

 private:
  void OnChangeStateHandler(SoldierState state);
  void Tick();
  engine::Task<> OnAttackTask(engine::CancellationToken token);

  engine::rx::Disposable _attackDisposable;
  std::unique_ptr<engine::CancellationTokenSource> _attackCancellationTokenSource;
  engine::Subscription _stateHandler;
  engine::Subscription _deadHandler;
};

}  // namespace WarZone
