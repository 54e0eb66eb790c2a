/*
 * Gathers scene roots into a new list of pointers, a snapshot that does not follow roots added or
 * destroyed later; null and unloaded scenes are skipped.
 */
#include "engine/render/LoadedRoots.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

std::vector<GameObject*> LoadedRootObjects() {
  std::vector<GameObject*> out;
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene* s = SceneManager::GetSceneAt(i);
    if (!s || !s->isLoaded()) continue;
    for (GameObject* go : s->GetRootGameObjects()) out.push_back(go);
  }
  for (GameObject* go : SceneManager::DontDestroyOnLoadScene().GetRootGameObjects()) out.push_back(go);
  return out;
}

}  // namespace engine
