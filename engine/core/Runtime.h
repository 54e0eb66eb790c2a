// Engine-internal state of one Application: loaded scenes, the per-frame
// lists of components, the start queue, destroy queues and construction scopes.
// Game code does not use this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {

class ConstructionScope;
class GameObject;
class Scene;

// The lifecycle transitions of components, in one place.
class Lifecycle {
 public:
  static void Added(Component* c);
  static void Activate(Component* c);    // the object became active in the hierarchy
  static void Deactivate(Component* c);  // it stopped being active
  static void Awake(Component* c);
  static void Enable(Component* c);
  static void Disable(Component* c);
  static void DestroyComponentNow(Component* c);
  static void DestroyObjectNow(GameObject* go);
  static void NoTick(Component* c, int list);
  static void ReleaseDeferred(Component* c);
  static void Safely(Component* c, void (*fn)(Component*));
  static void Focus(Component* c, bool hasFocus);
  static void Pause(Component* c, bool paused);
  static void Quit(Component* c);
};

class Runtime {
 public:
  Runtime();
  ~Runtime();

  // Per-frame lists: 0 Update, 1 LateUpdate, 2 FixedUpdate.
  void AddTick(Component* c, int list);
  void RemoveTick(Component* c, int list);
  void Tick(int list);
  void QueueStart(Component* c);
  void RemoveStart(Component* c);
  void RunStarts();

  void QueueDestroy(Object* o, double atTime);
  void ProcessDestroys();

  // Scenes.
  Scene* activeScene = nullptr;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> dontDestroyOnLoad;
  Scene* TargetScene();
  struct PendingLoad {
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    bool unload = false;
    Scene* unloadScene = nullptr;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingLoad> pendingLoads;
  void ProcessSceneLoads();
  void UnloadScene(Scene* scene);
  void DestroyAllScenes();
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);

  ConstructionScope* scope = nullptr;
  // The scene being loaded: it receives new root objects until it has awoken.
  Scene* loadingScene = nullptr;
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;

 private:
  struct TickList {
    std::vector<Component*> items;
    size_t holes = 0;
    int iterating = 0;
  };
  void Compact(int list);
  TickList ticks_[3];
  std::vector<Component*> starts_;
  size_t startHoles_ = 0;
  bool runningStarts_ = false;
  struct Doomed {
    WeakRef<Object> object;
    double atTime;
  };
  std::vector<Doomed> destroys_;
  void LoadNow(PendingLoad& load);
};

}  // namespace engine
