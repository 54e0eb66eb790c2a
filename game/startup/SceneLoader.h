// Loads the village, battle and attack-waiting scenes in single mode, switches
// the music (the village's at the saved volumes), announces the new game state and opens (and, coming back from a
// battle, first closes) the cloud curtain. A component of the loading scene
// kept across loads and bound project-wide.
//
// Every load first cancels the process-wide LoaderTokenSource and replaces
// it, so work begun under the old token stops when another load begins (the
// loads themselves do not observe it). Two loads started one after the other
// run side by side. A scene that does not load fails that load's task at
// that step: no music, no state, no curtain.
#pragma once

#include <string_view>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/GameStateEnum.h"

namespace Core {

class AudioManager;
class CloudTransition;

class SceneLoader final : public engine::MonoBehaviour {
 public:
  static constexpr const char* kVillageScene = "02_Village";
  static constexpr const char* kWarZoneScene = "03_Warzone";
  static constexpr const char* kAttackWaitingScene = "04_WaitAttackToEnd";

  // Shared by the whole process; replaced by every scene load.
  inline static engine::CancellationTokenSource LoaderTokenSource;

  // Injection method.
  void Construct(CloudTransition* cloudTransition, AudioManager* audioManager);

  // With useClouds the curtain closes before the load and opens after it.
  engine::Task<> LoadInVillageScene(bool useClouds);
  // Starts the battle load and returns at once; the curtain is opened
  // afterwards whether or not it was closed.
  void LoadWarZoneScene();
  engine::Task<> LoadAttackWaitingScene();

  // Raised (with InVillage) by the village load before the scene load starts.
  engine::Event<GameStateEnum> OnLoadScene;

 protected:
  void Start() override;

 private:
  static void RenewLoaderToken();
  // Loads `name` in single mode; throws when it does not load.
  static engine::Task<> LoadSingle(std::string_view name);
  static void PublishGameState(GameStateEnum state);
  engine::Task<> RunWarZoneLoad();

  CloudTransition* _cloudTransition = nullptr;
  AudioManager* _audioManager = nullptr;
};

}  // namespace Core
