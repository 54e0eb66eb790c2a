/*
 * Builds one soldier's shared data, state and parts at spawn, then retargets it by events instead
 * of searching every frame. OnSpawn has to come first: until it has run there is no shared data or
 * state, and FindTarget, SetTarget and Update do nothing. The target is kept in the shared data,
 * where the movement, animation and state parts read it, so one write in SetTarget redirects them
 * together. Three subscriptions drive later changes: the target list, the battle's state and the
 * death of the current target.
 */
#include "game/battle/soldier/WarZoneSoldier.h"

#include <limits>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/IWarZoneSoldierComponent.h"
#include "game/battle/soldier/WarZoneSoldierSharedData.h"
#include "game/battle/soldier/WarZoneSoldierState.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/data/static/SoldierStaticData.h"
#include "game/data/types/SoldierTypeData.h"

namespace WarZone {

WarZoneSoldier::WarZoneSoldier() = default;
WarZoneSoldier::~WarZoneSoldier() = default;

engine::Transform* WarZoneSoldier::Transform() const { return transform(); }

// A soldier without type data counts as a ground unit; FindTarget falls back to ground targets in
// the same way.
WarZone::UnitType WarZoneSoldier::UnitType() const { return typeData ? typeData->UnitType() : UnitType::Ground; }

bool WarZoneSoldier::OnSpawn(TargetOwnType ownType, WarZoneTargetContainer* targetContainer,
                             const Global::Data::SoldierData& soldierData, int soldierLevel,
                             WarZoneFinishController* finishController) {
  const int levels = static_cast<int>(soldierData.soldierLevelData.size());
  // Levels count from 1: a record with 3 entries accepts 1 to 3 and refuses 0 and 4. The check
  // stands before any field is stored or event subscribed, so a refusal leaves the soldier
  // untouched.
  if (soldierLevel < 1 || soldierLevel > levels) {
    engine::Debug::LogError("A " + engine::EnumName(soldierData.barackSoldierType) + " of level " +
                                std::to_string(soldierLevel) + " cannot start: its balance record has " +
                                std::to_string(levels) + " levels",
                            this);
    return false;
  }
  _ownType = ownType;
  _targetContainer = targetContainer;
  _finishController = finishController;
  if (sideTint) sideTint->color = ownType == TargetOwnType::User ? userColor : enemyColor;

  if (_finishController)
    _gameStateHandler = _finishController->AddOnGameStateChangedAction(
        [this](WarGameState state) { OnGameStateChangedHandler(state); });
  if (_targetContainer) _targetListHandler = _targetContainer->TargetListUpdating.Add([this] { FindTarget(); });

  CreateSharedData(soldierData, soldierLevel);
  // Must come before the parts are initialized: the constructor writes the state into the shared
  // data, and the animation part subscribes to it only if it is already there.
  _warZoneSoldierState = std::make_unique<WarZoneSoldierState>(_sharedData.get());
  _components = gameObject()->GetComponentsInChildren<IWarZoneSoldierComponent>(true);
  for (IWarZoneSoldierInitialize* part : gameObject()->GetComponentsInChildren<IWarZoneSoldierInitialize>(true))
    part->Initialize(_sharedData.get());
  // The subscription above answers later list changes only, so the first target is sought here,
  // once _components is filled and can be told of it.
  FindTarget();
  return true;
}

void WarZoneSoldier::CreateSharedData(const Global::Data::SoldierData& soldierData, int soldierLevel) {
  _sharedData = std::make_unique<WarZoneSoldierSharedData>();
  // Level 1 reads entry 0. The index is not checked here; OnSpawn has done that.
  _sharedData->warLevelData = soldierData.soldierLevelData[soldierLevel - 1].soldierWarLevelData;
  _sharedData->warStaticData = soldierData.soldierWarStaticData;
  _sharedData->warZoneSoldier = this;
  _sharedData->level = soldierLevel;
  _sharedData->typeData = typeData;
  _sharedData->finishController = _finishController;
}

void WarZoneSoldier::FindTarget() {
  if (!_sharedData || !_targetContainer) return;
  // A list change after Victory would otherwise hand the soldier a new target, and its state would
  // leave Idle again.
  if (_finishController && _finishController->GameState() == WarGameState::Victory) return;
  const std::vector<ITarget*> candidates =
      _targetContainer->GetTargets(_ownType, typeData ? typeData->TargetType() : TargetType::Ground);
  if (candidates.empty()) {
    SetTarget(nullptr);
    return;
  }
  // Read before SetTarget overwrites it, so that the parts hear OnChangeTarget only when the
  // choice really differs.
  ITarget* const previous = _sharedData->Target();
  ITarget* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const engine::Vector3 here = transform()->position();
  for (ITarget* candidate : candidates) {
    if (!candidate->Transform()) continue;
    const float d = engine::Vector3::Distance(here, candidate->Transform()->position());
    // The strict comparison settles ties: with distances 5, 3 and 3 the second candidate wins and
    // the third does not displace it.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  SetTarget(best);
  if (best != previous)
    for (IWarZoneSoldierComponent* part : _components) part->OnChangeTarget(best);
}

void WarZoneSoldier::SetTarget(ITarget* target) {
  // An unchanged target returns early and keeps its death subscription; a changed one gives up the
  // old subscription before the new one is made.
  if (!_sharedData || _sharedData->Target() == target) return;
  _sharedData->SetTarget(target);
  _targetDeadHandler.Reset();
  if (target)
    _targetDeadHandler = target->OnDead().Add([this](ITarget* dead) {
      // Only clears the target. The next one is chosen when FindTarget runs again, which a target
      // list update brings about.
      if (_sharedData && _sharedData->Target() == dead) SetTarget(nullptr);
    });
}

void WarZoneSoldier::OnGameStateChangedHandler(WarGameState state) {
  if (state != WarGameState::Victory || !_warZoneSoldierState) return;
  _warZoneSoldierState->SetCurrentState(SoldierState::Idle);
  for (IWarZoneSoldierComponent* part : _components) part->OnEndWar();
  // With no target, the state's OnUpdate returns before it can choose Move or Attack, so the Idle
  // set above lasts.
  SetTarget(nullptr);
}

void WarZoneSoldier::Update() {
  // A fallen soldier goes at the end of the frame and decides nothing more.
  if (_warZoneSoldierState && !gameObject()->IsDestroyRequested()) _warZoneSoldierState->OnUpdate();
}

void WarZoneSoldier::OnDestroy() {
  // The handlers capture this, so they must not stay subscribed to the container, the finish
  // controller or a target once the soldier is gone.
  _targetListHandler.Reset();
  _gameStateHandler.Reset();
  _targetDeadHandler.Reset();
}

}  // namespace WarZone
