/*
 * Stores tutorial progress in the preferences under a key built from the active scene, so reads
 * and writes follow whichever scene is active at the call.
 */
#include "game/onboarding/visual/TutorialStateData.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"

namespace Global {

namespace {
std::string ActiveKey() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // With no active scene the name is empty and the key is plain "StateIndex".
  return TutorialStateData::KeyFor(scene ? std::string_view(scene->name()) : std::string_view());
}
}  // namespace

std::string TutorialStateData::KeyFor(std::string_view sceneName) { return std::string(sceneName) + "StateIndex"; }

int TutorialStateData::StateIndex() { return engine::PlayerPrefs::GetInt(ActiveKey(), 0); }

void TutorialStateData::SetStateIndex(int value) {
  engine::PlayerPrefs::SetInt(ActiveKey(), value);
  engine::PlayerPrefs::Save();
}

}  // namespace Global
