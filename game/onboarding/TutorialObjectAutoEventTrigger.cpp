/*
 * Runs the bound calls in list order at start; empty ones are skipped, since invoking an empty
 * std::function throws.
 */
#include "game/onboarding/TutorialObjectAutoEventTrigger.h"

#include "game/onboarding/TutorialOverlayAccess.h"

namespace Global::Tutorial {

void TutorialObjectAutoEventTrigger::Start() {
  if (!OverlayExists()) return;
  for (const std::function<void()>& call : calls)
    if (call) call();
}

}  // namespace Global::Tutorial
