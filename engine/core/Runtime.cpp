/*
 * Drives one application's frame work: ticking components, running their starts, freeing what is
 * due and changing scenes. Components sit in plain vectors and remember their own slots, so
 * leaving a list only nulls a slot and the vector is tidied later. Destroys and scene changes are
 * queued first and carried out by the matching Process call. UnloadScenes serves single-mode
 * loads, queued unloads and the final teardown alike.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"

namespace engine {

// The kept-objects scene stays out of scenes_, so loops that unload scenes_ pass it by. Untitled
// gives new roots a home before the first load.
Runtime::Runtime() {
  dontDestroyOnLoad_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  dontDestroyOnLoad_->loaded_ = true;
  auto untitled = std::make_unique<Scene>("Untitled", -1);
  untitled->loaded_ = true;
  activeScene_ = untitled.get();
  scenes_.push_back(std::move(untitled));
}

Runtime::~Runtime() = default;

// ---- per-frame lists ----------------------------------------------------------

void Runtime::AddTick(Component* c, TickList list) {
  auto& t = TicksOf(list);
  c->tickIndex_[static_cast<int>(list)] = static_cast<int32_t>(t.items.size());
  t.items.push_back(c);
}

void Runtime::RemoveTick(Component* c, TickList list) {
  auto& t = TicksOf(list);
  int32_t& index = c->tickIndex_[static_cast<int>(list)];
  if (index < 0) return;
  t.items[static_cast<size_t>(index)] = nullptr;
  index = -1;
  ++t.holes;
  // Compacting waits while a tick walks the list, since moving items would make it skip some. 65
  // holes compact a list of 259 items but not one of 260.
  if (t.iterating == 0 && t.holes > 64 && t.holes * 4 > t.items.size()) Compact(list);
}

// Slides live items down in order and rewrites their slots: in [A, null, B], B moves from 2 to 1.
void Runtime::Compact(TickList list) {
  auto& t = TicksOf(list);
  auto& items = t.items;
  size_t w = 0;
  for (size_t r = 0; r < items.size(); ++r)
    if (Component* c = items[r]) {
      c->tickIndex_[static_cast<int>(list)] = static_cast<int32_t>(w);
      items[w++] = c;
    }
  items.resize(w);
  t.holes = 0;
}

// The length is fixed at the start, so components added by a callback wait for a later tick;
// removed ones turn null in place and are skipped. A counter, not a flag, keeps a nested tick of
// the same list from compacting under the outer one.
void Runtime::Tick(TickList list) {
  auto& t = TicksOf(list);
  const size_t n = t.items.size();
  ++t.iterating;
  Component** items = t.items.data();
  for (size_t i = 0; i < n; ++i) {
    // Thousands of components lie far apart in memory: fetch ahead.
    if (i + detail::kPrefetchAhead < n) detail::PrefetchComponent(items[i + detail::kPrefetchAhead]);
    Component* c = items[i];
    if (!c || !c->started_) continue;
    try {
      switch (list) {
        case TickList::Update:
          c->Update();
          break;
        case TickList::LateUpdate:
          c->LateUpdate();
          break;
        case TickList::FixedUpdate:
          c->FixedUpdate();
          break;
      }
    } catch (const std::exception& e) {
      Debug::LogException(e, c);
    }
    items = t.items.data();  // appends may move the storage
  }
  --t.iterating;
  if (t.iterating == 0 && t.holes > 0) Compact(list);
}

void Runtime::QueueStart(Component* c) {
  // The stored slot doubles as the queued mark, so a component is queued once.
  if (c->startIndex_ >= 0) return;
  c->startIndex_ = static_cast<int32_t>(starts_.size());
  starts_.push_back(c);
}

void Runtime::RemoveStart(Component* c) {
  int32_t i = c->startIndex_;
  if (i < 0) return;
  // Nulled, not erased, so the other components' slots and a running RunStarts loop stay valid.
  starts_[static_cast<size_t>(i)] = nullptr;
  c->startIndex_ = -1;
  ++startHoles_;
}

void Runtime::RunStarts() {
  // A Start that calls back here returns at once; the outer loop rereads the size and reaches
  // whatever was queued.
  if (runningStarts_) return;
  runningStarts_ = true;
  // Starts may enable more components; those start in this pass too.
  for (size_t i = 0; i < starts_.size(); ++i) {
    if (i + detail::kPrefetchAhead < starts_.size()) detail::PrefetchComponent(starts_[i + detail::kPrefetchAhead]);
    Component* c = starts_[i];
    if (!c) continue;
    starts_[i] = nullptr;
    c->startIndex_ = -1;
    // Since started_ is set before Start runs, a requeue from inside Start is dropped here. A
    // component with enableCalled_ unset is dropped too, and must be queued again to start.
    if (c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Lifecycle::Safely(c, [](Component* x) { x->Start(); });
  }
  starts_.clear();
  startHoles_ = 0;
  runningStarts_ = false;
}

// Works from a snapshot, since fn may create or destroy objects. Components made meanwhile are not
// visited, while ones disabled meanwhile still are.
void Runtime::ForEachLiveComponent(const std::function<void(Component*)>& fn) {
  std::vector<WeakRef<Component>> live;
  auto collect = [&](Scene& s) {
    for (GameObject* root : s.GetRootGameObjects())
      root->Walk(false, [&](const GameObject& go) {
        for (auto& c : go.components())
          if (c->isActiveAndEnabled()) live.emplace_back(c.get());
        return true;
      });
  };
  for (auto& s : scenes_) collect(*s);
  collect(*dontDestroyOnLoad_);
  for (auto& w : live)
    if (Component* c = w.get()) fn(c);
}

// ---- destroys -----------------------------------------------------------------

void Runtime::QueueDestroy(Object* o, double atTime) { destroys_.push_back({WeakRef<Object>(o), atTime}); }

void Runtime::ProcessDestroys() {
  const double now = Time::timeAsDouble();
  // Destroy callbacks may destroy more; those go in later passes of this frame.
  for (int pass = 0; pass < 16 && !destroys_.empty(); ++pass) {
    std::vector<Object*> due;
    std::vector<Doomed> later;
    for (auto& d : destroys_) {
      Object* o = d.object.get();
      if (!o) continue;
      // The small allowance absorbs rounding: 2.0000000005 counts as due at 2.0.
      if (d.atTime <= now + 1e-9)
        due.push_back(o);
      else
        later.push_back(std::move(d));
    }
    // Put back before the destroys run, so requests made by OnDestroy land in this list and the
    // next pass meets them. What is left after 16 passes waits for the next call.
    destroys_ = std::move(later);
    if (due.empty()) break;
    // All that is due goes as one set: none is freed before every OnDestroy has run.
    Lifecycle::DestroyNow(due);
  }
}

// ---- scenes -------------------------------------------------------------------

bool Runtime::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == dontDestroyOnLoad_.get()) return false;
  Scene* old = activeScene_;
  activeScene_ = scene;
  // Choosing the scene that is already active succeeds without an event.
  if (old != scene) activeSceneChanged_.Invoke(old, scene);
  return true;
}

// A construction scope's own target wins over the scene being loaded, and that over the active
// one. With none of them, a fresh Untitled scene becomes active without an event.
Scene* Runtime::TargetScene() {
  if (scope_ && scope_->target()) return scope_->target();
  if (loadingScene_) return loadingScene_;
  if (!activeScene_) {
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded_ = true;
    activeScene_ = untitled.get();
    scenes_.push_back(std::move(untitled));
  }
  return activeScene_;
}

void Runtime::QueueLoad(std::string name, int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  pendingLoads_.push_back({std::move(name), buildIndex, mode, false, nullptr, std::move(op)});
}

void Runtime::QueueUnload(Scene* scene, std::shared_ptr<AsyncOperation> op) {
  pendingLoads_.push_back({std::string(), -1, LoadSceneMode::Additive, true, scene, std::move(op)});
}

void Runtime::ProcessSceneLoads() {
  // Loads queued by the loads themselves wait for the next frame.
  auto batch = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& load : batch) {
    if (load.unload) {
      bool known = false;
      // Compared by address only, as an earlier entry of the batch may have freed this scene. The
      // operation completes either way.
      for (auto& s : scenes_) known |= s.get() == load.unloadScene;
      if (known) UnloadScenes({load.unloadScene});
      load.op->Complete(nullptr);
      continue;
    }
    LoadNow(load);
  }
}

void Runtime::UnloadScenes(const std::vector<Scene*>& list) {
  // The scenes' services go too: their lists compact once, at the end.
  detail::HandlerList::DeferCompaction deferCompaction;
  for (Scene* s : list)
    if (loadingScene_ == s) loadingScene_ = nullptr;
  // Hooks may make new roots in these scenes; they go in a further pass.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<Object*> roots;
    for (Scene* s : list)
      for (auto& r : s->roots_) roots.push_back(r.get());
    if (roots.empty()) break;
    Lifecycle::DestroyNow(roots);
  }
  for (Scene* scene : list) {
    if (scene == dontDestroyOnLoad_.get()) continue;
    // Cleared before listeners run, so SetActiveScene refuses a scene on its way out.
    scene->loaded_ = false;
    try {
      sceneUnloaded_.Invoke(*scene);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
    // The scene leaves scenes_ and stops being active before it is freed, so its services'
    // destructors find it in neither place.
    std::unique_ptr<Scene> owned;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
      if (it->get() == scene) {
        owned = std::move(*it);
        scenes_.erase(it);
        break;
      }
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    // `owned` goes here, and with it the scene's container and its services.
  }
}

// Callbacks and service destructors may create roots, for which TargetScene may make a new
// Untitled scene, hence the repeats.
void Runtime::DestroyAllScenes() {
  // The newest scene first, the kept objects last.
  for (int pass = 0; pass < 16 && (!scenes_.empty() || dontDestroyOnLoad_->rootCount() > 0); ++pass) {
    std::vector<Scene*> list;
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) list.push_back(it->get());
    list.push_back(dontDestroyOnLoad_.get());
    UnloadScenes(list);
  }
  activeScene_ = nullptr;
}

void Runtime::LoadNow(PendingLoad& load) {
  // A copy: the build list may change while building.
  std::optional<SceneRegistration> entry = SceneManager::FindRegistration(load.name, load.buildIndex);
  // Checked before any unloading, so an unknown name leaves the loaded scenes as they were.
  if (!entry) {
    Debug::LogError(load.name.empty()
                        ? "Scene with build index " + std::to_string(load.buildIndex) + " is not in the build list"
                        : "Scene '" + load.name + "' is not in the build list");
    load.op->Complete(nullptr);
    return;
  }
  if (load.mode == LoadSceneMode::Single) {
    // Unloading can bring up a new Untitled scene through TargetScene, so this repeats until none
    // is left.
    while (!scenes_.empty()) {
      std::vector<Scene*> list;
      for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) list.push_back(it->get());
      UnloadScenes(list);
    }
  }
  auto owned = std::make_unique<Scene>(entry->name, entry->buildIndex);
  Scene* scene = owned.get();
  scenes_.push_back(std::move(owned));
  Scene* outerLoading = loadingScene_;
  loadingScene_ = scene;
  {
    ConstructionScope scope(scene);
    try {
      entry->builder(*scene);
    } catch (const std::exception& e) {
      Debug::LogError("Building scene '" + scene->name() + "' failed: " + e.what());
    }
    di::Container& project = Application::Current().projectContainer();
    try {
      // Installers on inactive objects count too. Project bindings go in first because the scene's
      // container is built on the project's.
      auto monoInstallers = scene->FindObjectsOfType<di::MonoInstaller>(true);
      bool projectWide = !scene->projectInstallers_.empty();
      for (auto& install : scene->projectInstallers_) install(project);
      for (auto* mi : monoInstallers)
        if (mi->InstallsIntoProject()) {
          mi->InstallBindings(project);
          projectWide = true;
        }
      if (projectWide) project.ResolveRoots();
      scene->container_ = std::make_unique<di::Container>(&project, scene);
      for (auto& install : scene->installers_) install(*scene->container_);
      for (auto* mi : monoInstallers)
        if (!mi->InstallsIntoProject()) mi->InstallBindings(*scene->container_);
      scene->container_->ResolveRoots();
    } catch (const std::exception& e) {
      Debug::LogError("Installing scene '" + scene->name() + "' failed: " + e.what());
    }
    // If installing fails before the scene's container is made, the project's serves instead; if
    // later, the scene's is used with what was bound by then.
    scope.Release(scene->container_ ? scene->container_.get() : &project);
  }
  loadingScene_ = outerLoading;
  scene->loaded_ = true;
  if (load.mode == LoadSceneMode::Single || !activeScene_) {
    Scene* old = activeScene_;
    activeScene_ = scene;
    if (old != scene) activeSceneChanged_.Invoke(old, scene);
  }
  try {
    sceneLoaded_.Invoke(*scene, load.mode);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  // Completed last, once the scene counts as loaded and the sceneLoaded_ listeners have been
  // called.
  load.op->Complete(scene);
}

}  // namespace engine
