// A loaded scene: its root objects (owned), and its dependency container,
// built from the installers its builder added. Scenes are registered by name
// and build index with a builder function (SceneManager) and built in code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace di {
class Container;
}

class Scene {
 public:
  using Installer = std::function<void(di::Container&)>;

  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  std::vector<GameObject*> GetRootGameObjects() const;
  size_t rootCount() const { return roots_.size(); }

  // Installers run when the scene's container is built, right after the
  // builder; their bindings die with the scene.
  void AddInstaller(Installer installer) { installers_.push_back(std::move(installer)); }
  // Installers whose bindings go into the project container, which outlives
  // every scene (bind only what lives as long: objects kept across loads).
  void AddProjectInstaller(Installer installer) { projectInstallers_.push_back(std::move(installer)); }
  di::Container* container() const { return container_.get(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_)
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Lifecycle;
  friend class Runtime;

  std::unique_ptr<GameObject> TakeRoot(GameObject* go);
  void AddRoot(std::unique_ptr<GameObject> go, int index = -1);

  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Installer> installers_;
  std::vector<Installer> projectInstallers_;
  std::unique_ptr<di::Container> container_;
};

}  // namespace engine
