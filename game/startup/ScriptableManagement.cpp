/*
 * Filters the authored assets once in Awake and keeps the result for Start, so both rounds reach
 * the same initializers in the same order. Null entries fail the cast and are skipped.
 */
#include "game/startup/ScriptableManagement.h"

namespace Core {

void ScriptableManagement::Awake() {
  _scriptableInitializers.clear();
  for (engine::ScriptableObject* asset : scriptableObjects)
    if (auto* initializer = dynamic_cast<IScriptableInitializer*>(asset))
      _scriptableInitializers.push_back(initializer);
  for (IScriptableInitializer* initializer : _scriptableInitializers) initializer->OnAwakeLoadingScene();
}

void ScriptableManagement::Start() {
  for (IScriptableInitializer* initializer : _scriptableInitializers) initializer->OnStartLoadingScene();
}

}  // namespace Core
