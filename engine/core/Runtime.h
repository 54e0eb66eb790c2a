// Engine-internal state of one Application: loaded scenes, the per-frame
// lists of components, the start queue, destroy queues and construction scopes.
// Game code does not use this header.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {

class ConstructionScope;
class Scene;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Per-frame lists and the start queue.
  void AddTick(Component* c, TickList list);
  void RemoveTick(Component* c, TickList list);
  void Tick(TickList list);
  void QueueStart(Component* c);
  void RemoveStart(Component* c);
  void RunStarts();

  // Destroys due at `atTime` (scaled), carried out at the end of a frame.
  void QueueDestroy(Object* o, double atTime);
  void ProcessDestroys();

  // Scenes: loaded ones in load order, and the one of objects kept across loads.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& dontDestroyOnLoadScene() { return *dontDestroyOnLoad_; }
  Scene* activeScene() const { return activeScene_; }
  bool SetActiveScene(Scene* scene);
  // The scene a new root object goes to.
  Scene* TargetScene();
  void QueueLoad(std::string name, int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
  void QueueUnload(Scene* scene, std::shared_ptr<AsyncOperation> op);
  void ProcessSceneLoads();
  // The Application's end: every scene's objects, kept ones too, then the scenes.
  void DestroyAllScenes();
  // Active, enabled components of every scene; those destroyed meanwhile are skipped.
  void ForEachLiveComponent(const std::function<void(Component*)>& fn);

  ConstructionScope* constructionScope() const { return scope_; }
  void SetConstructionScope(ConstructionScope* scope) { scope_ = scope; }

  Event<Scene&, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
  Event<Scene&>& sceneUnloaded() { return sceneUnloaded_; }
  Event<Scene*, Scene*>& activeSceneChanged() { return activeSceneChanged_; }

 private:
  struct Ticks {
    std::vector<Component*> items;
    size_t holes = 0;
    int iterating = 0;
  };
  struct Doomed {
    WeakRef<Object> object;
    double atTime;
  };
  struct PendingLoad {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    bool unload = false;
    Scene* unloadScene = nullptr;
    std::shared_ptr<AsyncOperation> op;
  };

  Ticks& TicksOf(TickList list) { return ticks_[static_cast<int>(list)]; }
  void Compact(TickList list);
  void LoadNow(PendingLoad& load);
  // Unloads these scenes together (see Lifecycle::DestroyNow); the scene of
  // kept objects loses its objects but stays.
  void UnloadScenes(const std::vector<Scene*>& list);

  Ticks ticks_[kTickListCount];
  std::vector<Component*> starts_;
  size_t startHoles_ = 0;
  bool runningStarts_ = false;
  std::vector<Doomed> destroys_;

  Scene* activeScene_ = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroyOnLoad_;
  std::vector<PendingLoad> pendingLoads_;
  ConstructionScope* scope_ = nullptr;
  // The scene being loaded: it receives new root objects until it has awoken.
  Scene* loadingScene_ = nullptr;
  Event<Scene&, LoadSceneMode> sceneLoaded_;
  Event<Scene&> sceneUnloaded_;
  Event<Scene*, Scene*> activeSceneChanged_;
};

}  // namespace engine
