// The preload switches the onboarding on. Tests and benchmarks that play the
// village and the battle freely switch it off as the loading scene comes, so
// that no step opens a panel or waits for a touch of its own.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameTestSettings.h"
#include "game/scenes/SceneNames.h"

namespace test {

// Keeps the tutorial switch off from the loading scene on, while the
// subscription lives.
[[nodiscard]] inline engine::Subscription SwitchTutorialOffAtLoading() {
  return engine::SceneManager::sceneLoaded().Add([](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != Scenes::SceneNames::Loading) return;
    if (auto* settings =
            engine::Resources::Load<Global::Data::GameTestSettings>(Global::Data::DataPaths::GameTestSettingsPath))
      settings->SetTutorial(false);
  });
}

}  // namespace test
