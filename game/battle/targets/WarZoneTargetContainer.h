// The battle's one list of living targets, in registration order (the
// opponent's hall, the player's, then soldiers as they spawn). It tells an
// attacker what it may hit and raises TargetListUpdating after every
// registration and every death, so that each soldier chooses again. A target
// leaves only through its OnDead.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/battle/targets/ITarget.h"
#include "game/common/TargetType.h"

namespace WarZone {

class WarZoneTargetContainer {
 public:
  const std::vector<ITarget*>& GetTargets() const { return _targets; }
  // The targets of the other side that an attacker of `targetType` can hit.
  std::vector<ITarget*> GetTargets(TargetOwnType ownType, TargetType targetType) const;

  void AssignTarget(ITarget* target);
  void OnTargetDeadHandler(ITarget* target);

  engine::Event<> TargetListUpdating;

 private:
  std::vector<ITarget*> _targets;
  // The container's own handler on each living target's OnDead.
  std::unordered_map<ITarget*, engine::Subscription> _deadHandlers;
};

}  // namespace WarZone
