// Evaluates one condition group for its consumer; bound transient, so every
// consumer gets its own, built with the bound group.
#pragma once

#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "game/core/conditions/ConditionGroup.h"

namespace Core {

class ConditionEvaluator {
 public:
  using InjectConstructor = engine::di::Args<ConditionGroup*>;

  explicit ConditionEvaluator(ConditionGroup* conditionGroup);

  // The group's answer; false when the group is gone or its callback is empty.
  bool Evaluate(const ConditionParameters& parameters) const;

 private:
  engine::WeakRef<ConditionGroup> _conditionGroup;
};

}  // namespace Core
