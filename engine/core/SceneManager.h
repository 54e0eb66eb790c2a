// Scene registry and loading. Scenes are registered once per process (the
// build list): a name, a build index and a builder. A load is carried out at
// the start of the next frame: a single load destroys every loaded scene but
// the objects kept across loads, then builds the new scene, builds its
// container, injects its components, awakes them and makes it active; an
// additive load only builds and adds. The returned operation completes when
// the scene is loaded (co_await it from a task).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  Scene* scene() const { return scene_; }
  // Raised once, when the load completes; a handler added after that runs at once.
  void OnCompleted(std::function<void()> fn);
  void Complete(Scene* scene);

 private:
  bool done_ = false;
  Scene* scene_ = nullptr;
  Event<> completed_;
};

using SceneBuilder = std::function<void(Scene&)>;

// One entry of the build list.
struct SceneRegistration {
  std::string name;
  int buildIndex;
  SceneBuilder builder;
};

class SceneManager {
 public:
  // The process-wide build list.
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  static void ClearRegistry();
  static bool IsRegistered(std::string_view name);
  // The entry named `name`, or with an empty name the one at `buildIndex`.
  static std::optional<SceneRegistration> FindRegistration(std::string_view name, int buildIndex);

  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
    LoadSceneAsync(name, mode);
  }
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
    LoadSceneAsync(buildIndex, mode);
  }
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  // The hidden scene that holds objects kept across loads.
  static Scene& DontDestroyOnLoadScene();

  static Event<Scene&, LoadSceneMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();
  static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
