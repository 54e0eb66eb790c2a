// The first scene's start-up: loads the loading scene (build index 1) on its
// first frame, and carries the clean-start flag that the start-up data loader
// reads once. Its two switches set the test settings' map-data debugger and
// tutorial. A MonoSingleton kept across loads (authored), so the flag stays
// readable after the loading scene has replaced the first scene. A duplicate
// still wires and sets its own switches before it goes, and loads nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/utilities/MonoSingleton.h"

namespace engine::ui {
class Toggle;
}
namespace Global::Data {
class GameTestSettings;
}
namespace Global::Tutorial {
class TutorialDataProvider;
}

namespace Core {

class PreloadManager final : public MonoSingleton<PreloadManager> {
 public:
  static constexpr int kLoadingSceneBuildIndex = 1;

  // Loads the loading scene in single mode.
  void StartGameWithSavedData();
  // Sets StartWithCleanData, then loads the loading scene.
  void StartGameWithCleanData();
  void MapDataDebuggerToggleOnValueChanged(bool value);
  void TutorialToggleOnValueChanged(bool value);

  // Authored.
  Global::Data::GameTestSettings* testSettings = nullptr;
  // Authored; nothing here reads it.
  Global::Tutorial::TutorialDataProvider* tutorialDataProvider = nullptr;
  // The first scene's switches; they go with that scene while this stays.
  engine::WeakRef<engine::ui::Toggle> mapDataDebuggerToggle;
  engine::WeakRef<engine::ui::Toggle> tutorialToggle;

  bool StartWithCleanData = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription mapDataDebuggerHandler_;
  engine::Subscription tutorialHandler_;
};

}  // namespace Core
