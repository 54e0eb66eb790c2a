#include "game/core/state/StateProvider.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/core/CoreAssetTypes.h"

namespace Core {

namespace {
// The asset belongs to the Application's asset database; a weak reference
// turns empty when that goes.
engine::WeakRef<::Core::StateManager>& Loaded() {
  static engine::WeakRef<::Core::StateManager> loaded;
  static const bool resetRegistered = [] {
    engine::ProcessState::RegisterReset([] { loaded.reset(); });
    return true;
  }();
  (void)resetRegistered;
  return loaded;
}
}  // namespace

::Core::StateManager* StateProvider::StateManager() { return Loaded().get(); }

void StateProvider::Initializer() {
  auto* manager = engine::Resources::Load<::Core::StateManager>(kStateManagerPath);
  if (!manager) return;
  Loaded() = manager;
  manager->Initialize();
}

void StateProvider::InstallStartupHook() {
  RegisterCoreAssetTypes();
  engine::Application::AddBeforeFirstSceneLoad(&StateProvider::Initializer);
}

}  // namespace Core
