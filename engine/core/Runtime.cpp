#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"

namespace engine {
namespace {
Runtime& Rt() { return Application::Current().runtime(); }
}  // namespace

// ---- Lifecycle ----------------------------------------------------------------

void Lifecycle::Safely(Component* c, void (*fn)(Component*)) {
  try {
    fn(c);
  } catch (const std::exception& e) {
    Debug::LogException(e, c);
  }
}

void Lifecycle::Focus(Component* c, bool hasFocus) {
  try {
    c->OnApplicationFocus(hasFocus);
  } catch (const std::exception& e) {
    Debug::LogException(e, c);
  }
}

void Lifecycle::Pause(Component* c, bool paused) {
  try {
    c->OnApplicationPause(paused);
  } catch (const std::exception& e) {
    Debug::LogException(e, c);
  }
}

void Lifecycle::Quit(Component* c) {
  Safely(c, [](Component* x) { x->OnApplicationQuit(); });
}

void Lifecycle::Added(Component* c) {
  Runtime& rt = Rt();
  if (rt.scope) {
    c->deferred_ = true;
    rt.scope->recorded_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy()) Activate(c);
}

void Lifecycle::Activate(Component* c) {
  if (c->deferred_ || c->destroyed_ || c->destroyRequested_) return;
  if (!c->awoken_) Awake(c);
  if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) Enable(c);
}

void Lifecycle::Deactivate(Component* c) {
  if (c->enableCalled_) Disable(c);
}

void Lifecycle::Awake(Component* c) {
  c->awoken_ = true;
  Safely(c, [](Component* x) { x->Awake(); });
}

void Lifecycle::Enable(Component* c) {
  Runtime& rt = Rt();
  c->enableCalled_ = true;
  for (int k = 0; k < 3; ++k)
    if (c->tickMask_ & (1u << k)) rt.AddTick(c, k);
  if (!c->started_) rt.QueueStart(c);
  Safely(c, [](Component* x) { x->OnEnable(); });
}

void Lifecycle::Disable(Component* c) {
  if (!c->enableCalled_) return;
  Runtime& rt = Rt();
  c->enableCalled_ = false;
  for (int k = 0; k < 3; ++k)
    if (c->tickIndex_[k] >= 0) rt.RemoveTick(c, k);
  if (c->startIndex_ >= 0) rt.RemoveStart(c);
  Safely(c, [](Component* x) { x->OnDisable(); });
  if (c->hooks_) {
    try {
      c->hooks_->disabled.Invoke();
    } catch (const std::exception& e) {
      Debug::LogException(e, c);
    }
  }
}

void Lifecycle::NoTick(Component* c, int list) {
  c->tickMask_ &= static_cast<uint8_t>(~(1u << list));
  if (c->tickIndex_[list] >= 0) Rt().RemoveTick(c, list);
}

void Lifecycle::ReleaseDeferred(Component* c) {
  c->deferred_ = false;
  if (c->gameObject_->activeInHierarchy()) Activate(c);
}

void Lifecycle::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  c->destroyRequested_ = true;
  Disable(c);
  Runtime& rt = Rt();
  if (c->startIndex_ >= 0) rt.RemoveStart(c);
  bool awoken = c->awoken_;
  c->destroyed_ = true;
  if (awoken) {
    Safely(c, [](Component* x) { x->OnDestroy(); });
    if (c->hooks_) {
      try {
        c->hooks_->destroyed.Invoke();
      } catch (const std::exception& e) {
        Debug::LogException(e, c);
      }
    }
  }
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      auto owned = std::move(*it);
      list.erase(it);
      break;  // `owned` frees the component here
    }
}

void Lifecycle::DestroyObjectNow(GameObject* go) {
  if (go->dying_) return;
  std::vector<GameObject*> nodes;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->dying_) continue;
    g->dying_ = true;
    g->destroyRequested_ = true;
    nodes.push_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : nodes)
    for (size_t i = 0; i < g->components_.size(); ++i) Disable(g->components_[i].get());
  for (GameObject* g : nodes) g->activeInHierarchy_ = false;
  Runtime& rt = Rt();
  for (GameObject* g : nodes) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      if (c->startIndex_ >= 0) rt.RemoveStart(c);
      bool awoken = c->awoken_;
      c->destroyed_ = true;
      c->destroyRequested_ = true;
      if (!awoken) continue;
      Safely(c, [](Component* x) { x->OnDestroy(); });
      if (c->hooks_) {
        try {
          c->hooks_->destroyed.Invoke();
        } catch (const std::exception& e) {
          Debug::LogException(e, c);
        }
      }
    }
  }
  std::unique_ptr<GameObject> owned;
  if (GameObject* p = go->parent_) {
    auto& siblings = p->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == go) {
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else if (go->scene_) {
    owned = go->scene_->TakeRoot(go);
  }
  // `owned` frees the subtree here.
}

// ---- Runtime ------------------------------------------------------------------

Runtime::Runtime() {
  dontDestroyOnLoad = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  dontDestroyOnLoad->loaded_ = true;
  auto untitled = std::make_unique<Scene>("Untitled", -1);
  untitled->loaded_ = true;
  activeScene = untitled.get();
  scenes.push_back(std::move(untitled));
}

Runtime::~Runtime() = default;

void Runtime::AddTick(Component* c, int list) {
  auto& t = ticks_[list];
  c->tickIndex_[list] = static_cast<int32_t>(t.items.size());
  t.items.push_back(c);
}

void Runtime::RemoveTick(Component* c, int list) {
  auto& t = ticks_[list];
  int32_t i = c->tickIndex_[list];
  if (i < 0) return;
  t.items[static_cast<size_t>(i)] = nullptr;
  c->tickIndex_[list] = -1;
  ++t.holes;
  if (t.iterating == 0 && t.holes > 64 && t.holes * 4 > t.items.size()) Compact(list);
}

void Runtime::Compact(int list) {
  auto& items = ticks_[list].items;
  size_t w = 0;
  for (size_t r = 0; r < items.size(); ++r)
    if (Component* c = items[r]) {
      c->tickIndex_[list] = static_cast<int32_t>(w);
      items[w++] = c;
    }
  items.resize(w);
  ticks_[list].holes = 0;
}

void Runtime::Tick(int list) {
  auto& t = ticks_[list];
  const size_t n = t.items.size();
  ++t.iterating;
  Component** items = t.items.data();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (!c || !c->started_) continue;
    try {
      switch (list) {
        case 0: c->Update(); break;
        case 1: c->LateUpdate(); break;
        default: c->FixedUpdate(); break;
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
  if (c->startIndex_ >= 0) return;
  c->startIndex_ = static_cast<int32_t>(starts_.size());
  starts_.push_back(c);
}

void Runtime::RemoveStart(Component* c) {
  int32_t i = c->startIndex_;
  if (i < 0) return;
  starts_[static_cast<size_t>(i)] = nullptr;
  c->startIndex_ = -1;
  ++startHoles_;
}

void Runtime::RunStarts() {
  if (runningStarts_) return;
  runningStarts_ = true;
  // Starts may enable more components; those start in this pass too.
  for (size_t i = 0; i < starts_.size(); ++i) {
    Component* c = starts_[i];
    if (!c) continue;
    starts_[i] = nullptr;
    c->startIndex_ = -1;
    if (c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Lifecycle::Safely(c, [](Component* x) { x->Start(); });
  }
  starts_.clear();
  startHoles_ = 0;
  runningStarts_ = false;
}

void Runtime::QueueDestroy(Object* o, double atTime) { destroys_.push_back({WeakRef<Object>(o), atTime}); }

void Runtime::ProcessDestroys() {
  const double now = Time::timeAsDouble();
  // Destroy callbacks may destroy more; those go in later passes of this frame.
  for (int pass = 0; pass < 16 && !destroys_.empty(); ++pass) {
    std::vector<WeakRef<Object>> due;
    std::vector<Doomed> later;
    for (auto& d : destroys_) {
      if (!d.object) continue;
      if (d.atTime <= now + 1e-9)
        due.push_back(d.object);
      else
        later.push_back(std::move(d));
    }
    destroys_ = std::move(later);
    if (due.empty()) break;
    // Freeing a parent frees its children: go through the weak refs.
    for (auto& r : due)
      if (Object* o = r.get()) GameObject::DestroyImmediate(o);
  }
}

Scene* Runtime::TargetScene() {
  if (scope && scope->target()) return scope->target();
  if (loadingScene) return loadingScene;
  if (!activeScene) {
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded_ = true;
    activeScene = untitled.get();
    scenes.push_back(std::move(untitled));
  }
  return activeScene;
}

void Runtime::UnloadScene(Scene* scene) {
  // Each root destroy takes it off the list; the last first, so that costs
  // O(1) (a village has thousands of roots).
  if (loadingScene == scene) loadingScene = nullptr;
  while (scene->rootCount() > 0) Lifecycle::DestroyObjectNow(scene->roots_.back().get());
  scene->loaded_ = false;
  try {
    sceneUnloaded.Invoke(*scene);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  std::unique_ptr<Scene> owned;
  for (auto it = scenes.begin(); it != scenes.end(); ++it)
    if (it->get() == scene) {
      owned = std::move(*it);
      scenes.erase(it);
      break;
    }
  if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
  // `owned` goes here, and with it the scene's container and its services.
}

void Runtime::DestroyAllScenes() {
  while (!scenes.empty()) UnloadScene(scenes.back().get());
  if (dontDestroyOnLoad) {
    while (dontDestroyOnLoad->rootCount() > 0)
      Lifecycle::DestroyObjectNow(dontDestroyOnLoad->roots_.back().get());
  }
  activeScene = nullptr;
}

}  // namespace engine
