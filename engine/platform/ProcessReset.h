// Tests and benchmarks that run the whole game in-process, one run after
// another: everything a run leaves in the process goes, so that the next one
// starts as a fresh process would. Game code never calls it.
#pragma once

namespace engine {

// The registered resets, the scene and template registries, the first-load
// hooks, the preferences (unsaved values dropped) and the data paths.
void ResetProcessForTests();

}  // namespace engine
