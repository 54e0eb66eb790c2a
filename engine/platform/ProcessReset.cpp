/*
 * Empties the process-wide registries by direct calls and runs the resets registered with
 * ProcessState last; the template registry is cleared by both routes, the second time already
 * empty.
 */
#include "engine/platform/ProcessReset.h"

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Prefabs.h"

namespace engine {

void ResetProcessForTests() {
  SceneManager::ClearRegistry();
  Application::ClearBeforeFirstSceneLoad();
  Prefabs::ClearRegistry();
  PlayerPrefs::Reset();
  Paths::Reset();
  ProcessState::ResetForTests();
}

}  // namespace engine
