#include "game/startup/PreloadManager.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/data/container/GameTestSettings.h"

namespace Core {

void PreloadManager::Awake() {
  // A duplicate is refused by the base and goes at the end of the frame, but
  // its switches are still wired and set here (and let go in OnDestroy).
  MonoSingleton<PreloadManager>::Awake();
  if (auto* toggle = tutorialToggle.get())
    tutorialHandler_ = toggle->onValueChanged.Add([this](bool value) { TutorialToggleOnValueChanged(value); });
  if (auto* toggle = mapDataDebuggerToggle.get())
    mapDataDebuggerHandler_ =
        toggle->onValueChanged.Add([this](bool value) { MapDataDebuggerToggleOnValueChanged(value); });
  if (auto* toggle = tutorialToggle.get()) toggle->setIsOn(true);
  if (auto* toggle = mapDataDebuggerToggle.get()) toggle->setIsOn(testSettings && testSettings->mapDataDebugger);
}

void PreloadManager::Start() {
  // A duplicate lives until the end of the frame it woke in, which may reach
  // this: the game it would start again is already under way.
  if (Instance() != this) return;
  StartGameWithSavedData();
}

void PreloadManager::OnDestroy() {
  // The switches may outlive this object when it is not kept across loads.
  tutorialHandler_.Reset();
  mapDataDebuggerHandler_.Reset();
}

void PreloadManager::StartGameWithSavedData() {
  engine::SceneManager::LoadScene(kLoadingSceneBuildIndex, engine::LoadSceneMode::Single);
}

void PreloadManager::StartGameWithCleanData() {
  StartWithCleanData = true;
  engine::SceneManager::LoadScene(kLoadingSceneBuildIndex, engine::LoadSceneMode::Single);
}

void PreloadManager::MapDataDebuggerToggleOnValueChanged(bool value) {
  if (testSettings) testSettings->mapDataDebugger = value;
}

void PreloadManager::TutorialToggleOnValueChanged(bool value) {
  if (testSettings) testSettings->SetTutorial(value);
}

}  // namespace Core
