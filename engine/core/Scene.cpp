/*
 * Keeps a scene's roots in order and passes their ownership in and out.
 */
#include "engine/core/Scene.h"

#include <iterator>

#include "engine/di/Container.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects go first, so the container's services outlast the components that may use them.
  roots_.clear();
  container_.reset();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->IsDestroyRequested()) out.push_back(r.get());
  return out;
}

// From the back: an unload takes the last root each time, in O(1).
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if (it->get() == go) {
      auto owned = std::move(*it);
      // base() points one past a reverse iterator's element, hence the step.
      roots_.erase(std::next(it).base());
      return owned;
    }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> go, int index) {
  // With 3 roots, index 3 or -1 appends and 1 inserts before the second.
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(std::move(go));
  else
    roots_.insert(roots_.begin() + index, std::move(go));
}

}  // namespace engine
