// Loads the state-manager asset before the first scene and initialises its
// machines. When the asset cannot be loaded nothing happens (the game still
// starts; nothing follows the game state).
#pragma once

#include "game/core/state/StateManager.h"

namespace Core {

class StateProvider {
 public:
  static constexpr const char* kStateManagerPath = "ScriptableObjects/StateObjects/StateManager";

  // The loaded asset; nullptr before start-up ran (or once its Application ended).
  static ::Core::StateManager* StateManager();

  static void Initializer();
  // Registers the core asset types and adds Initializer to the hooks the
  // Application runs before its first scene.
  static void InstallStartupHook();
};

}  // namespace Core
