// The dependency container.
//
// A project container lives as long as the Application; each loaded scene
// gets a container under it, built from the scene's installers, that dies with
// the scene. A lookup that finds nothing in a container asks its parent.
//
//   c.Bind<SceneLoader>().FromComponentInHierarchy().AsSingle().NonLazy();
//   c.Bind<IDataProvider>().To<DataProvider>().FromComponentInHierarchy().AsSingle();
//   c.Bind<FindOpponent>().AsSingle().NonLazy();           // constructed new
//   c.Bind<ConditionGroup>().FromInstance(group).AsSingle();
//   c.Bind<ConditionEvaluator>().AsTransient();            // a new one per consumer
//
// After the installers, ResolveRoots() creates every non-lazy single first and
// then injects them, in binding order. Lazy singles are created and injected
// on first use; singles of one concrete type share one instance across the
// contracts they are bound under. Objects the container constructs are owned by
// it and freed with it, last created first; instances given to it and
// components found in the hierarchy are not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/di/Inject.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace engine::di {

struct ResolveError : LookupError {
  using LookupError::LookupError;
};

class Container;

namespace detail {
struct Binding {
  std::type_index contract = typeid(void);
  std::type_index concrete = typeid(void);
  std::string contractName;
  enum class Source { New, Instance, Hierarchy, Method } source = Source::New;
  bool single = false;
  bool nonLazy = false;
  bool includeInactive = true;
  // Makes a concrete object; the shared_ptr owns it when the container does.
  std::function<std::shared_ptr<void>(Container&)> create;
  // Injects a concrete object.
  std::function<void(Container&, void*)> inject;
  // Concrete pointer -> contract pointer.
  void* (*toContract)(void*) = nullptr;
  std::shared_ptr<void> instance;  // FromInstance
  // The container's single state for `concrete`, once made (singles only).
  void* singleState = nullptr;
};
}  // namespace detail

template <class Contract>
class BindingBuilder {
 public:
  BindingBuilder(Container& c, detail::Binding& b) : c_(c), b_(&b) {}

  // The concrete type that is built or found for this contract.
  template <class Impl>
  BindingBuilder& To() {
    static_assert(std::is_base_of_v<Contract, Impl> || std::is_same_v<Contract, Impl>,
                  "To<Impl>: Impl must derive from the contract");
    SetConcrete<Impl>();
    return *this;
  }
  BindingBuilder& FromNew() {
    b_->source = detail::Binding::Source::New;
    return *this;
  }
  // A given object, not owned.
  BindingBuilder& FromInstance(Contract* instance);
  // A given object, owned with the container.
  BindingBuilder& FromInstance(std::shared_ptr<Contract> instance);
  // The first component of the concrete type in the container's scene (the
  // project container: any loaded scene), inactive objects included by default.
  BindingBuilder& FromComponentInHierarchy(bool includeInactive = true) {
    b_->source = detail::Binding::Source::Hierarchy;
    b_->includeInactive = includeInactive;
    return *this;
  }
  BindingBuilder& FromMethod(std::function<Contract*(Container&)> method) {
    b_->source = detail::Binding::Source::Method;
    b_->concrete = typeid(Contract);
    b_->toContract = [](void* p) { return p; };
    b_->create = [method = std::move(method)](Container& c) {
      return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(method(c)));
    };
    b_->inject = [](Container&, void*) {};
    return *this;
  }
  BindingBuilder& AsSingle() {
    b_->single = true;
    return *this;
  }
  BindingBuilder& AsTransient() {
    b_->single = false;
    return *this;
  }
  BindingBuilder& NonLazy() {
    b_->nonLazy = true;
    return *this;
  }
  BindingBuilder& Lazy() {
    b_->nonLazy = false;
    return *this;
  }

  template <class Impl>
  void SetConcrete();

 private:
  Container& c_;
  detail::Binding* b_;
};

class Container {
 public:
  // `scene`: where hierarchy bindings look (nullptr: every loaded scene).
  explicit Container(Container* parent = nullptr, Scene* scene = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Container* parent() const { return parent_; }
  Scene* scene() const { return scene_; }

  template <class T>
  BindingBuilder<T> Bind() {
    bindings_.push_back(std::make_unique<detail::Binding>());
    found_.clear();
    ++generation_;
    detail::Binding& b = *bindings_.back();
    b.contract = typeid(T);
    b.contractName = TypeName(typeid(T));
    BindingBuilder<T> builder(*this, b);
    if constexpr (!std::is_abstract_v<T>) builder.template SetConcrete<T>();
    return builder;
  }

  // Creates every non-lazy single that does not exist yet, then injects them
  // in binding order. Safe to call again after more bindings were added.
  void ResolveRoots();

  template <class T>
  T* Resolve(std::string_view requester = {}) {
    return static_cast<T*>(ResolveRaw(typeid(T), requester));
  }
  template <class T>
  [[nodiscard]] T* TryResolve() {
    return static_cast<T*>(TryResolveRaw(typeid(T)));
  }
  bool HasBinding(std::type_index contract, bool searchParents = true) const;

  // Runs an object's injection methods with this container.
  template <class T>
  void Inject(T* obj) {
    if constexpr (std::is_base_of_v<Component, T>)
      obj->InjectOnce(*this);
    else
      InjectMembers<T>(*this, obj);
  }
  // Injects every component of the object and its descendants, inactive ones included.
  void InjectGameObject(GameObject* go);
  // Builds a template under `parent`; its components are injected with this
  // container before they awake.
  GameObject* InstantiatePrefab(const std::function<GameObject*(Transform*)>& builder, Transform* parent);
  // A new plain object through its injection constructor, injected; the caller owns it.
  template <class T>
  std::unique_ptr<T> Instantiate() {
    std::unique_ptr<T> obj(ConstructNew<T>(*this));
    InjectMembers<T>(*this, obj.get());
    return obj;
  }

  void* ResolveRaw(std::type_index type, std::string_view requester);
  // ResolveRaw, remembered under `slot` (ResolveSlotOf) once the answer is
  // settled: an injected single or instance.
  void* ResolveRaw(std::type_index type, uint32_t slot, std::string_view requester);
  [[nodiscard]] void* TryResolveRaw(std::type_index type);
  std::shared_ptr<void> ResolveShared(std::type_index type, std::string_view requester);

  // Where hierarchy bindings search; used by bindings.
  Component* FindComponent(const std::function<Component*(GameObject&)>& match, bool includeInactive) const;

 private:
  template <class Contract>
  friend class BindingBuilder;

  struct SingleState {
    std::shared_ptr<void> object;  // concrete pointer
    bool injected = false;
  };

  detail::Binding* FindBinding(std::type_index type);
  std::shared_ptr<void> Produce(detail::Binding& b, bool injectNow);
  void InjectSingle(detail::Binding& b);
  std::shared_ptr<void> Contractify(detail::Binding& b, const std::shared_ptr<void>& concrete);

  Container* parent_;
  Scene* scene_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, SingleState> singles_;  // by concrete type
  // FindBinding's answers (nullptr: none here) by the address of the type's
  // name, which is one per type in a program: comparing type_index values
  // compares the names' text. Another address for the same type only misses.
  std::unordered_map<const char*, detail::Binding*> found_;
  // ResolveRaw's settled answers by slot, valid while `generation` is the
  // current one: any new binding, or a container gone, in any container
  // starts a new one (a child's answer may come from its parents).
  struct Settled {
    void* object = nullptr;
    uint64_t generation = 0;
  };
  std::vector<Settled> settled_;
  inline static uint64_t generation_ = 1;
  void* ResolveRawSettling(std::type_index type, std::string_view requester, bool& settled);
  [[gnu::noinline]] void* ResolveUnsettled(std::type_index type, uint32_t slot, std::string_view requester);
  std::unordered_set<std::type_index> resolving_;
  std::unordered_set<void*> injectedInstances_;
  std::unordered_set<std::type_index> pendingRoots_;
  std::vector<std::shared_ptr<void>> owned_;  // creation order
};

template <class Contract>
BindingBuilder<Contract>& BindingBuilder<Contract>::FromInstance(Contract* instance) {
  b_->source = detail::Binding::Source::Instance;
  b_->concrete = typeid(Contract);
  b_->toContract = [](void* p) { return p; };
  b_->instance = std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(instance));
  b_->inject = [](Container& c, void* p) { c.Inject<Contract>(static_cast<Contract*>(p)); };
  return *this;
}

template <class Contract>
BindingBuilder<Contract>& BindingBuilder<Contract>::FromInstance(std::shared_ptr<Contract> instance) {
  b_->source = detail::Binding::Source::Instance;
  b_->concrete = typeid(Contract);
  b_->toContract = [](void* p) { return p; };
  b_->instance = std::shared_ptr<void>(instance, static_cast<void*>(instance.get()));
  b_->inject = [](Container& c, void* p) { c.Inject<Contract>(static_cast<Contract*>(p)); };
  return *this;
}

template <class Contract>
template <class Impl>
void BindingBuilder<Contract>::SetConcrete() {
  b_->concrete = typeid(Impl);
  b_->toContract = [](void* p) -> void* { return static_cast<Contract*>(static_cast<Impl*>(p)); };
  b_->inject = [](Container& c, void* p) { c.Inject<Impl>(static_cast<Impl*>(p)); };
  b_->create = [binding = b_](Container& c) -> std::shared_ptr<void> {
    if (binding->source == detail::Binding::Source::Hierarchy) {
      if constexpr (std::is_base_of_v<Component, Impl>) {
        Component* found = c.FindComponent([](GameObject& go) -> Component* { return go.GetComponent<Impl>(); },
                                           binding->includeInactive);
        if (!found)
          throw ResolveError("Unable to find a component of type '" + TypeName(typeid(Impl)) + "' in the hierarchy");
        return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(static_cast<Impl*>(found)));
      } else {
        throw ResolveError("FromComponentInHierarchy needs a component type, not '" + TypeName(typeid(Impl)) + "'");
      }
    } else {
      if constexpr (std::is_base_of_v<Component, Impl>) {
        throw ResolveError("Components cannot be constructed new: '" + TypeName(typeid(Impl)) + "'");
      } else if constexpr (std::is_abstract_v<Impl>) {
        throw ResolveError("Cannot construct the abstract type '" + TypeName(typeid(Impl)) + "'");
      } else {
        std::shared_ptr<Impl> obj(ConstructNew<Impl>(c));
        return std::shared_ptr<void>(obj, static_cast<void*>(obj.get()));
      }
    }
  };
}

// A component that adds bindings to its scene's container (or, when
// InstallsIntoProject(), to the project container) when the scene loads.
class MonoInstaller : public MonoBehaviour {
 public:
  virtual void InstallBindings(Container& container) = 0;
  virtual bool InstallsIntoProject() const { return false; }
};

// A plain installer, for scenes built in code.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
