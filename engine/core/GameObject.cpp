#include "engine/core/GameObject.h"

#include <new>

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

GameObject::GameObject(std::string name, TransformFactory factory)
    : transform_(factory ? factory(this).release() : new (transformStorage_) Transform(this),
                 TransformDeleter{!factory}),
      name_(std::move(name)) {}

GameObject::~GameObject() {
  // Asked for now, they arrive while the children go (a big scene's objects
  // lie far apart in memory).
  for (auto& c : components_) detail::PrefetchComponent(c.get());
  for (auto& g : children_) detail::Prefetch(g.get());
  // Children first, then components; callbacks have already run.
  children_.clear();
  components_.clear();
  if (destroySet_) (*destroySet_)[destroySetIndex_] = nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformFactory factory) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), factory));
  GameObject* go = owned.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    go->scene_ = p->scene_;
    go->parent_ = p;
    go->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(owned));
  } else {
    Scene* scene = Application::Current().runtime().TargetScene();
    go->scene_ = scene;
    go->activeInHierarchy_ = true;
    scene->AddRoot(std::move(owned));
  }
  return go;
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name, TransformFactory factory) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), factory));
  GameObject* go = owned.get();
  go->scene_ = &scene;
  go->activeInHierarchy_ = true;
  scene.AddRoot(std::move(owned));
  return go;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// An immediate destroy asked for from a hook while an activation walk runs
// waits for the walk's end: the walk still holds the objects it visits, so
// freeing one of them (or the hook's own component) mid-walk left it reading
// freed memory.
thread_local int activationWalks = 0;
thread_local std::vector<WeakRef<Object>> destroysAfterWalk;

struct ActivationWalk {
  ActivationWalk() { ++activationWalks; }
  ~ActivationWalk() {
    if (--activationWalks > 0 || destroysAfterWalk.empty()) return;
    std::vector<WeakRef<Object>> pending;
    pending.swap(destroysAfterWalk);
    std::vector<Object*> targets;
    for (auto& ref : pending)
      if (Object* o = ref.get()) targets.push_back(o);
    if (!targets.empty()) Lifecycle::DestroyNow(targets);
  }
  ActivationWalk(const ActivationWalk&) = delete;
  ActivationWalk& operator=(const ActivationWalk&) = delete;
};
}  // namespace

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !dying_;
  if (now == activeInHierarchy_) return;
  ActivationWalk walk;
  activeInHierarchy_ = now;
  // Callbacks may change the lists; walk by index and re-check.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) break;
    Component* c = components_[i].get();
    if (now)
      Lifecycle::Activate(c);
    else
      Lifecycle::Deactivate(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->tickMask_ &= detail::TickMaskOf(c->typeIndex_);
  lookupHints_ |= c->lookupHints_;
  // Templates add a dozen or so: fewer regrowths.
  if (components_.capacity() == 0) components_.reserve(8);
  components_.push_back(std::move(component));
  Lifecycle::Added(c);
}

void GameObject::Destroy(Object* object, float delay) {
  if (!object || object->IsDestroyRequested()) return;
  Runtime& rt = Application::Current().runtime();
  if (delay <= 0) object->destroyRequested_ = true;
  rt.QueueDestroy(object, Time::timeAsDouble() + (delay > 0 ? delay : 0));
}

void GameObject::DestroyImmediate(Object* object) {
  if (!object) return;
  if (activationWalks > 0) {
    destroysAfterWalk.emplace_back(object);
    return;
  }
  Lifecycle::DestroyNow({object});
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Runtime& rt = Application::Current().runtime();
  if (object->parent_) object->transform()->SetParent(nullptr, true);
  Scene* target = &rt.dontDestroyOnLoadScene();
  if (object->scene_ == target) return;
  auto owned = object->scene_->TakeRoot(object);
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = target;
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
  target->AddRoot(std::move(owned));
}

}  // namespace engine
