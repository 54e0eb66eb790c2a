/*
 * Copies the building checker's current answer into the shared pass flag once, when the step
 * starts. Both pointers must be set by then, or OnStart throws before writing anything.
 */
#include "game/onboarding/visual/BuildingFinishStatePassChecker.h"

#include "engine/core/Errors.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"

namespace DynamicVisualEventSystem {

void BuildingFinishStatePassChecker::OnStart() {
  if (!statePassCheckerWrite) throw engine::InvalidOperationError("The building pass step has no flag to write");
  if (!buildProcessContinueChecker) throw engine::InvalidOperationError("The building pass step has no checker");
  statePassCheckerWrite->PassState = buildProcessContinueChecker->IsBuildingsFinish();
}

}  // namespace DynamicVisualEventSystem
