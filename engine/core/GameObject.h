// GameObject: a named node of a scene with a transform, an active flag, a layer,
// a tag, its components (owned) and its children (owned, in sibling order).
//
// Ownership: a scene owns its root objects, an object owns its children and its
// components. Destroy() takes effect at the end of the frame: OnDisable and
// OnDestroy run for every component of the subtree, then the memory goes.
// Objects made inside a construction scope (a scene being built, a template
// being instantiated) are injected before their components awake.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/di/Inject.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  using TransformFactory = std::unique_ptr<Transform> (*)(GameObject*);

  // A new object under `parent`, or a root of the scene being built (else of
  // the active scene). `transformFactory` makes a special transform (UI).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            TransformFactory transformFactory = nullptr);
  static GameObject* CreateIn(Scene& scene, std::string name = "GameObject",
                              TransformFactory transformFactory = nullptr);

  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Transform* transform() const { return transform_.get(); }
  Scene* scene() const { return scene_; }
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  int layer = 0;
  std::string tag = "Untagged";
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    raw->injector_ = [](di::Container& c, Component* comp) { di::InjectMembers<T>(c, static_cast<T*>(comp)); };
    raw->typeIndex_ = detail::ComponentTypeIndex<T>();
    Attach(std::move(owned));
    return raw;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for this many components, for a builder that knows it adds more
  // than the first allocation holds.
  void ReserveComponents(size_t count) { components_.reserve(count); }
  // False when no component with any of these lookup hints was ever added.
  bool MayHold(uint8_t lookupHints) const { return (lookupHints_ & lookupHints) != 0; }

  // Lookups by class or interface, in component order.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const GameObject& go) {
      for (auto& c : go.components_)
        if (!c->destroyRequested_)
          if (auto* t = ComponentCast<T>(c.get())) {
            // Room on the first find only: most lookups over a template find nothing.
            if (out.empty()) out.reserve(components_.size());
            out.push_back(t);
          }
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->parent_)
      if (includeInactive || go->activeInHierarchy_)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  // Visits this object and its descendants depth first while `fn` returns true;
  // inactive subtrees are skipped unless includeInactive.
  template <class Fn>
  bool Walk(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (destroyRequested_) return true;
    if (!fn(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
      if (!children_[i]->Walk(includeInactive, fn)) return false;
    return true;
  }

  // Destroys an object (with its subtree) or a component at the end of the
  // frame, or after `delay` seconds of scaled time.
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once; for engine teardown and tests.
  static void DestroyImmediate(Object* object);
  // Keeps a root object (moved to the root if needed) across single scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Transform;
  friend class Scene;
  friend class Lifecycle;
  GameObject(std::string name, TransformFactory factory);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);

  // A plain transform lives in the object itself (most do: one allocation
  // less per object); a special one (UI) comes from its factory.
  struct TransformDeleter {
    bool inPlace = false;
    void operator()(Transform* t) const {
      if (inPlace)
        t->~Transform();
      else
        delete t;
    }
  };
  alignas(Transform) unsigned char transformStorage_[sizeof(Transform)];
  std::unique_ptr<Transform, TransformDeleter> transform_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;
  // While a destroy set holds it: its place there, cleared when it is freed.
  std::vector<GameObject*>* destroySet_ = nullptr;
  size_t destroySetIndex_ = 0;
  uint8_t lookupHints_ = 0;
  std::string name_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
