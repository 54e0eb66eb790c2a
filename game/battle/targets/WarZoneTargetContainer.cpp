/*
 * Keeps the battle's targets in a vector beside a map of their OnDead subscriptions, and filters
 * the vector by side and reach on request. AssignTarget adds to both and OnTargetDeadHandler
 * removes from both; each raises TargetListUpdating only afterwards, so a listener that queries at
 * once sees the new list.
 */
#include "game/battle/targets/WarZoneTargetContainer.h"

#include <algorithm>

namespace WarZone {

namespace {

bool Suits(UnitType unit, TargetType targetType) {
  switch (targetType) {
    case TargetType::GroundAndAir:
      return true;
    case TargetType::Air:
      return unit == UnitType::Air;
    case TargetType::Ground:
      return unit == UnitType::Ground;
  }
  return false;
}

}  // namespace

// `ownType` is the attacker's own side: a User attacker with TargetType::Ground gets the Enemy
// targets whose unit type is Ground.
std::vector<ITarget*> WarZoneTargetContainer::GetTargets(TargetOwnType ownType, TargetType targetType) const {
  std::vector<ITarget*> out;
  for (ITarget* target : _targets)
    if (target->OwnType() != ownType && Suits(target->UnitType(), targetType)) out.push_back(target);
  return out;
}

void WarZoneTargetContainer::AssignTarget(ITarget* target) {
  if (!target) return;
  _targets.push_back(target);
  _deadHandlers[target] = target->OnDead().Add([this](ITarget* dead) { OnTargetDeadHandler(dead); });
  TargetListUpdating.Invoke();
}

void WarZoneTargetContainer::OnTargetDeadHandler(ITarget* target) {
  // Ends after this raise: a removal during a raise only marks the entry.
  _deadHandlers.erase(target);
  if (auto it = std::find(_targets.begin(), _targets.end(), target); it != _targets.end()) _targets.erase(it);
  TargetListUpdating.Invoke();
}

}  // namespace WarZone
