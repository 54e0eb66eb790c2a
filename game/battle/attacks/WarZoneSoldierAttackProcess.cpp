/*
 * Turns a soldier's state changes into timed attacks. Entering Attack subscribes a frame check
 * that starts one coroutine per period, and each coroutine waits out the damage delay before
 * calling OnAttackTime. The subscription and the cancellation source are made in OnAttack and
 * dropped in CancelAttack, so a stop ends both the coming ticks and the attacks still waiting.
 * Initialize has to come first, since OnAttack does nothing without shared data.
 */
#include "game/battle/attacks/WarZoneSoldierAttackProcess.h"

#include <exception>
#include <memory>

#include "engine/async/LoopAwaiter.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameHub.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/soldier/WarZoneSoldierState.h"
#include "game/battle/targets/ITarget.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

namespace {

// Frame times are sums of float steps: a tick due on a frame must not slip to the next.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void WarZoneSoldierAttackProcess::Construct(WarZoneEffectManager* warZoneEffectManager,
                                            WarZoneTargetContainer* warZoneTargetContainer) {
  _warZoneEffectManager = warZoneEffectManager;
  _warZoneTargetContainer = warZoneTargetContainer;
}

int WarZoneSoldierAttackProcess::AttackPeriodMilliseconds(float attackSpeed) {
  return static_cast<int>(attackSpeed * 1000.0f);
}

// Fails only on null shared data. A missing state or soldier just leaves that subscription out.
bool WarZoneSoldierAttackProcess::Initialize(WarZoneSoldierSharedData* sharedData) {
  if (!sharedData) return false;
  _sharedData = sharedData;
  if (sharedData->soldierState)
    _stateHandler =
        sharedData->soldierState->OnChangeState().Add([this](SoldierState state) { OnChangeStateHandler(state); });
  if (sharedData->warZoneSoldier)
    _deadHandler = sharedData->warZoneSoldier->OnDead().Add([this](ITarget*) {
      // A fallen soldier lands no blow in what is left of its last frame.
      CancelAttack();
      OnDeadHandler();
    });
  return true;
}

void WarZoneSoldierAttackProcess::OnChangeStateHandler(SoldierState state) {
  if (state == SoldierState::Attack)
    OnAttack();
  else
    CancelAttack();
}

void WarZoneSoldierAttackProcess::OnAttack() {
  // Checked before the cancel, so a call without a target leaves a running rhythm as it was.
  if (!_sharedData || !_sharedData->Target()) return;
  // Entering Attack again restarts the rhythm instead of running two side by side.
  CancelAttack();
  _attackCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  const double period = AttackPeriodMilliseconds(_sharedData->warStaticData.attackSpeed) / 1000.0;
  // Due at once: the first tick comes without waiting a period.
  auto due = std::make_shared<double>(engine::Time::timeAsDouble() + period);
  // The next due time sits behind a shared pointer because the lambda's captures are const, yet
  // the value must move on from frame to frame.
  _attackDisposable = engine::rx::FrameHub::Current().Subscribe([this, due, period](int64_t) {
    const double now = engine::Time::timeAsDouble();
    if (now + kTimeSlack < *due) return;
    *due += period;
    // Ticks missed in a long frame are dropped, not caught up. With period 1 and due 10, a frame
    // at 10.02 sets due to 11, but a frame at 12.5 finds 11 already past and sets 13.5.
    if (*due + kTimeSlack <= now) *due = now + period;
    Tick();
  });
  Tick();
}

void WarZoneSoldierAttackProcess::Tick() {
  // Without a target the tick is skipped, but the rhythm runs on and attacks again once there is
  // one.
  if (!_sharedData || !_sharedData->Target() || !_attackCancellationTokenSource) return;
  OnAttackTask(_attackCancellationTokenSource->Token()).Forget();
}

// The token is taken by value so that the coroutine holds its own across the wait. With a delay
// longer than the period, several of these wait at once on the same source.
engine::Task<> WarZoneSoldierAttackProcess::OnAttackTask(engine::CancellationToken token) {
  const int delay = _sharedData && _sharedData->typeData ? _sharedData->typeData->AttackDamageDelay() : 0;
  try {
    co_await engine::Delay(static_cast<float>(delay) / 1000.0f, token);
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  if (token.IsCancellationRequested()) co_return;
  try {
    OnAttackTime();
  } catch (const std::exception& e) {
    // Nobody awaits this task, so an exception is logged here. It ends this one attack and not the
    // rhythm.
    engine::Debug::LogException(e, this);
  }
}

// Can be called at any time, also twice: the frame subscription goes first, and a nested call
// finds the source member already empty.
void WarZoneSoldierAttackProcess::CancelAttack() {
  _attackDisposable.Dispose();
  if (_attackCancellationTokenSource) {
    // The source leaves first: a waiting attack resumes inside Cancel.
    std::unique_ptr<engine::CancellationTokenSource> source = std::move(_attackCancellationTokenSource);
    source->Cancel();
    source->Dispose();
  }
}

void WarZoneSoldierAttackProcess::OnDestroy() {
  _stateHandler.Reset();
  _deadHandler.Reset();
  CancelAttack();
}

ITarget* WarZoneSoldierAttackProcess::CurrentTarget() const {
  ITarget* target = _sharedData ? _sharedData->Target() : nullptr;
  return target && target->Transform() ? target : nullptr;
}

int WarZoneSoldierAttackProcess::Damage() const { return _sharedData ? _sharedData->warLevelData.damagePerSecond : 0; }

}  // namespace WarZone
