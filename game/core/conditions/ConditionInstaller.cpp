/*
 * Registers the authored group as one shared instance, which the container passes to each
 * evaluator it builds.
 */
#include "game/core/conditions/ConditionInstaller.h"

#include "game/core/conditions/ConditionEvaluator.h"

namespace Core {

void ConditionInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<ConditionGroup>().FromInstance(conditionGroup).AsSingle();
  container.Bind<ConditionEvaluator>().AsTransient();
}

}  // namespace Core
