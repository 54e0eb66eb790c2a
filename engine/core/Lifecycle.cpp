#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Runtime& Rt() { return Application::Current().runtime(); }

// A hook that throws is logged against its component and the rest go on.
// Inline for the hooks every new component runs.
template <class Fn>
void Guarded(Component* c, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e, c);
  }
}

constexpr TickList kTickLists[] = {TickList::Update, TickList::LateUpdate, TickList::FixedUpdate};
uint8_t Bit(TickList list) { return static_cast<uint8_t>(1u << static_cast<int>(list)); }
}  // namespace

void Lifecycle::Safely(Component* c, void (*fn)(Component*)) {
  Guarded(c, [&] { fn(c); });
}

void Lifecycle::Focus(Component* c, bool hasFocus) {
  Guarded(c, [&] { c->OnApplicationFocus(hasFocus); });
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
  if (ConstructionScope* scope = Rt().constructionScope()) {
    c->deferred_ = true;
    scope->recorded_.emplace_back(c);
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
  if (c->tickMask_ & detail::kAwakeBit) Guarded(c, [c] { c->Awake(); });
}

void Lifecycle::Enable(Component* c) {
  Runtime& rt = Rt();
  c->enableCalled_ = true;
  // Most components of a big scene tick in no list at all.
  constexpr uint8_t kAnyTick = (1u << kTickListCount) - 1;
  if (c->tickMask_ & kAnyTick)
    for (TickList list : kTickLists)
      if (c->tickMask_ & Bit(list)) rt.AddTick(c, list);
  // A class without Start skips the start pass, which would read every
  // component of a big scene once more only to call an empty hook.
  if (!c->started_) {
    if (c->tickMask_ & detail::kStartBit)
      rt.QueueStart(c);
    else
      c->started_ = true;
  }
  if (c->tickMask_ & detail::kEnableBit) Guarded(c, [c] { c->OnEnable(); });
}

void Lifecycle::Disable(Component* c) {
  if (!c->enableCalled_) return;
  Runtime& rt = Rt();
  c->enableCalled_ = false;
  for (TickList list : kTickLists)
    if (c->tickIndex_[static_cast<int>(list)] >= 0) rt.RemoveTick(c, list);
  if (c->startIndex_ >= 0) rt.RemoveStart(c);
  // The hook may free the component (through an ancestor outside a destroy
  // set): nothing of it is read afterwards unless it is known to live.
  WeakRef<Component> alive = c->hooks_ ? WeakRef<Component>(c) : WeakRef<Component>();
  if (c->tickMask_ & detail::kDisableBit) Safely(c, [](Component* x) { x->OnDisable(); });
  if (alive && c->hooks_) {
    try {
      c->hooks_->disabled.Invoke();
    } catch (const std::exception& e) {
      Debug::LogException(e, c);
    }
  }
}

void Lifecycle::NoTick(Component* c, TickList list) {
  c->tickMask_ &= static_cast<uint8_t>(~Bit(list));
  detail::ForgetTick(c->typeIndex_, Bit(list));
  if (c->tickIndex_[static_cast<int>(list)] >= 0) Rt().RemoveTick(c, list);
}

void Lifecycle::ReleaseDeferred(Component* c) {
  c->deferred_ = false;
  if (c->gameObject_->activeInHierarchy()) Activate(c);
}

void Lifecycle::RunOnDestroy(Component* c) {
  if (c->destroyed_) return;
  if (c->startIndex_ >= 0) Rt().RemoveStart(c);
  c->destroyed_ = true;
  c->destroyRequested_ = true;
  if (!c->awoken_) return;
  WeakRef<Component> alive = c->hooks_ ? WeakRef<Component>(c) : WeakRef<Component>();
  if (c->tickMask_ & detail::kDestroyBit) Safely(c, [](Component* x) { x->OnDestroy(); });
  if (alive && c->hooks_) {
    try {
      c->hooks_->destroyed.Invoke();
    } catch (const std::exception& e) {
      Debug::LogException(e, c);
    }
  }
}

void Lifecycle::DestroyNow(const std::vector<Object*>& targets) {
  // Most event lists the set leaves go with it: they compact, if still
  // there, once at the end.
  detail::HandlerList::DeferCompaction deferCompaction;
  // Hooks may add components, destroy more or free part of the set
  // (DestroyImmediate), so everything is re-read between steps: a node freed
  // meanwhile clears its own place in `nodes` (~GameObject), single
  // components are held weakly.
  struct Target {
    size_t first = 0, last = 0;  // its subtree in `nodes`, parent first
    WeakRef<Component> single;   // a component destroyed without its object
  };
  std::vector<GameObject*> nodes;
  std::vector<Target> set(targets.size());
  for (size_t t = 0; t < targets.size(); ++t) {
    set[t].first = set[t].last = nodes.size();
    auto* go = dynamic_cast<GameObject*>(targets[t]);
    if (!go || go->dying_) continue;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (g->dying_) continue;
      g->dying_ = true;
      g->destroyRequested_ = true;
      g->destroySet_ = &nodes;
      g->destroySetIndex_ = nodes.size();
      nodes.push_back(g);
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    set[t].last = nodes.size();
  }
  // In the order given; a component whose object goes too goes with it.
  for (size_t t = 0; t < targets.size(); ++t) {
    if (set[t].first != set[t].last) continue;
    auto* c = dynamic_cast<Component*>(targets[t]);
    if (c && !c->destroyed_ && !c->gameObject_->dying_) {
      c->destroyRequested_ = true;
      set[t].single = WeakRef<Component>(c);
    }
  }
  // A scene's objects lie far apart in memory: each pass asks for a node's
  // list, and then its components, a few nodes ahead.
  auto prefetchAhead = [&](size_t n) {
    constexpr size_t kAhead = 4;
    if (n + 2 * kAhead < nodes.size())
      if (GameObject* g = nodes[n + 2 * kAhead]) detail::Prefetch(&g->components_);
    if (n + kAhead < nodes.size())
      if (GameObject* g = nodes[n + kAhead]) detail::Prefetch(g->components_.data());
    if (n + 1 < nodes.size())
      if (GameObject* g = nodes[n + 1])
        for (auto& c : g->components_) detail::PrefetchComponent(c.get());
  };
  auto forEachComponent = [&](void (*fn)(Component*)) {
    for (auto& t : set) {
      if (Component* c = t.single.get()) {
        fn(c);
        continue;
      }
      for (size_t n = t.first; n < t.last; ++n) {
        prefetchAhead(n);
        for (size_t i = 0; nodes[n] && i < nodes[n]->components_.size(); ++i) fn(nodes[n]->components_[i].get());
      }
    }
  };

  forEachComponent([](Component* c) { Disable(c); });
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (n + 8 < nodes.size() && nodes[n + 8]) detail::Prefetch(&nodes[n + 8]->activeInHierarchy_);
    if (GameObject* g = nodes[n]) g->activeInHierarchy_ = false;
  }
  forEachComponent([](Component* c) { RunOnDestroy(c); });

  // The memory: single components first (their objects may be in a subtree
  // freed below), then each subtree.
  for (auto& t : set) {
    Component* c = t.single.get();
    if (!c || c->gameObject_->dying_) continue;
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == c) {
        auto owned = std::move(*it);
        list.erase(it);
        break;  // `owned` frees the component here
      }
  }
  // Taken last first, so that a whole scene's roots leave its list in O(1)
  // each; freed in the order given.
  std::vector<std::unique_ptr<GameObject>> owned;
  owned.reserve(set.size());
  for (auto t = set.rbegin(); t != set.rend(); ++t) {
    GameObject* go = t->first != t->last ? nodes[t->first] : nullptr;
    if (!go) continue;
    if (GameObject* p = go->parent_) {
      auto& siblings = p->children_;
      for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == go) {
          owned.push_back(std::move(*it));
          siblings.erase(it);
          break;
        }
    } else if (go->scene_) {
      owned.push_back(go->scene_->TakeRoot(go));
    }
  }
  std::reverse(owned.begin(), owned.end());
  owned.clear();  // frees the subtrees, in the order given
  // Nodes a hook moved out of the set live on; they forget it.
  for (GameObject* g : nodes)
    if (g) g->destroySet_ = nullptr;
}

}  // namespace engine
