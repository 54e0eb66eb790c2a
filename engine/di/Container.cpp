/*
 * Answers a request for a type by finding its binding here or up the parent chain, then letting
 * the container that holds the binding produce the object. Produce makes singles once per concrete
 * type and injects them, while ResolveRoots splits creation and injection into two passes for the
 * non-lazy ones. Settled answers are cached by slot and lapse when the generation shared by all
 * containers moves on. The same container also searches scenes for components and injects whole
 * object trees.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine::di {

namespace {
std::string Demangle(const char* name) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails. The text is copied first because the buffer
  // comes from malloc and is freed next.
  std::string out = status == 0 && demangled ? demangled : name;
  std::free(demangled);
  return out;
}
}  // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

void* ResolveRaw(Container& container, std::type_index type, std::string_view requester) {
  return container.ResolveRaw(type, requester);
}

void* ResolveRaw(Container& container, std::type_index type, uint32_t slot, std::string_view requester) {
  return container.ResolveRaw(type, slot, requester);
}

uint32_t NextResolveSlot() {
  static uint32_t next = 0;
  return next++;
}

std::shared_ptr<void> ResolveShared(Container& container, std::type_index type, std::string_view requester) {
  return container.ResolveShared(type, requester);
}

Container::Container(Container* parent, Scene* scene) : parent_(parent), scene_(scene) {}

Container::~Container() {
  // Child containers may have cached pointers to objects held here; a new generation makes those
  // entries miss.
  ++generation_;
  // Last created first.
  while (!owned_.empty()) owned_.pop_back();
}

detail::Binding* Container::FindBinding(std::type_index type) {
  auto known = found_.find(type.name());
  if (known != found_.end()) return known->second;
  detail::Binding* binding = nullptr;
  // The first binding of a contract wins; later ones for the same contract are not reached.
  for (auto& b : bindings_)
    if (b->contract == type) {
      binding = b.get();
      break;
    }
  // A miss is stored too, as nullptr, so lookups that pass on to a parent skip the scan next time.
  // Bind clears the map.
  found_.emplace(type.name(), binding);
  return binding;
}

bool Container::HasBinding(std::type_index contract, bool searchParents) const {
  for (auto& b : bindings_)
    if (b->contract == contract) return true;
  return searchParents && parent_ && parent_->HasBinding(contract, true);
}

std::shared_ptr<void> Container::Contractify(detail::Binding& b, const std::shared_ptr<void>& concrete) {
  // Shares ownership with the concrete object but points at its contract part, whose address can
  // differ under multiple inheritance.
  return std::shared_ptr<void>(concrete, b.toContract(concrete.get()));
}

// Passing injectNow as false lets ResolveRoots create singles without injecting them; transients
// are injected either way.
std::shared_ptr<void> Container::Produce(detail::Binding& b, bool injectNow) {
  using Source = detail::Binding::Source;
  if (b.source == Source::Instance) {
    if (!b.instance.get()) throw ResolveError("The instance bound for '" + b.contractName + "' is empty");
    // The insert succeeds only the first time, and it comes before the injection, so a request
    // that loops back does not inject the instance again.
    if (injectNow && injectedInstances_.insert(b.instance.get()).second) b.inject(*this, b.instance.get());
    return b.instance;
  }
  if (b.single) {
    // Singles are never erased, so the state found once stays where it is.
    if (b.singleState) {
      auto* state = static_cast<SingleState*>(b.singleState);
      if (state->injected || !injectNow) return Contractify(b, state->object);
    }
    // The key is the concrete type, so a second contract bound to the same type finds the object
    // made for the first.
    auto it = singles_.find(b.concrete);
    if (it == singles_.end()) {
      // A failed insert means creation has come back to a type still being built, as when A's
      // constructor needs B and B's needs A.
      if (!resolving_.insert(b.concrete).second)
        throw ResolveError("Circular dependency while constructing '" + b.contractName + "'");
      std::shared_ptr<void> obj;
      try {
        obj = b.create(*this);
      } catch (...) {
        // Without this, the next attempt after a failure would be reported as circular.
        resolving_.erase(b.concrete);
        throw;
      }
      resolving_.erase(b.concrete);
      // A zero use count marks a borrowed pointer, such as a component from the hierarchy or a
      // FromMethod result, which is not kept.
      if (obj.use_count() > 0) owned_.push_back(obj);
      it = singles_.emplace(b.concrete, SingleState{obj, false}).first;
    }
    b.singleState = &it->second;
    // A root waiting for its turn in ResolveRoots is handed out as it is.
    if (injectNow && !it->second.injected && !pendingRoots_.count(b.concrete)) {
      // Marked before injecting, so two singles that inject each other receive the existing
      // objects instead of recursing.
      it->second.injected = true;
      b.inject(*this, it->second.object.get());
    }
    return Contractify(b, it->second.object);
  }
  // Transient: a new object for every consumer, kept alive by the container.
  std::shared_ptr<void> obj = b.create(*this);
  if (obj.use_count() > 0) owned_.push_back(obj);
  b.inject(*this, obj.get());
  return Contractify(b, obj);
}

void Container::ResolveRoots() {
  std::vector<detail::Binding*> roots;
  for (auto& b : bindings_)
    if (b->nonLazy && (b->single || b->source == detail::Binding::Source::Instance)) roots.push_back(b.get());
  // All of them exist before any is injected.
  for (auto* b : roots)
    if (b->source != detail::Binding::Source::Instance) {
      Produce(*b, false);
      auto it = singles_.find(b->concrete);
      // One already injected, perhaps because another root's constructor asked for it, needs no
      // turn. The rest are handed out uninjected until theirs comes, which keeps injection in
      // binding order.
      if (it != singles_.end() && !it->second.injected) pendingRoots_.insert(b->concrete);
    }
  // Empties the set even when an injection throws; entries left behind would keep Produce from
  // injecting those singles later.
  struct Clear {
    std::unordered_set<std::type_index>& set;
    ~Clear() { set.clear(); }
  } clear{pendingRoots_};
  for (auto* b : roots) {
    if (b->source == detail::Binding::Source::Instance) {
      if (injectedInstances_.insert(b->instance.get()).second) b->inject(*this, b->instance.get());
      continue;
    }
    InjectSingle(*b);
  }
}

void Container::InjectSingle(detail::Binding& b) {
  pendingRoots_.erase(b.concrete);
  auto it = singles_.find(b.concrete);
  // Two roots may share a concrete type; the second finds the work done.
  if (it == singles_.end() || it->second.injected) return;
  it->second.injected = true;
  b.inject(*this, it->second.object.get());
}

// Null means no binding was found; errors while producing the object still throw.
void* Container::TryResolveRaw(std::type_index type) {
  if (type == std::type_index(typeid(Container))) return this;
  if (detail::Binding* b = FindBinding(type)) return Produce(*b, true).get();
  return parent_ ? parent_->TryResolveRaw(type) : nullptr;
}

void* Container::ResolveRaw(std::type_index type, std::string_view requester) {
  bool settled = false;
  return ResolveRawSettling(type, requester, settled);
}

void* Container::ResolveRaw(std::type_index type, uint32_t slot, std::string_view requester) {
  // Blank entries carry generation 0 and the counter starts at 1, so they never match.
  if (slot < settled_.size() && settled_[slot].generation == generation_) [[likely]]
    return settled_[slot].object;
  return ResolveUnsettled(type, slot, requester);
}

// Apart from the settled answer, so that the lookup every injected
// parameter makes stays a few instructions.
void* Container::ResolveUnsettled(std::type_index type, uint32_t slot, std::string_view requester) {
  bool settled = false;
  void* object = ResolveRawSettling(type, requester, settled);
  if (settled) {
    // Grown only after resolving, since nested requests may have resized the table meanwhile. Slot
    // 7 in an empty table makes it 8 long, with 0 to 6 blank.
    if (slot >= settled_.size()) settled_.resize(slot + 1);
    settled_[slot] = {object, generation_};
  }
  return object;
}

void* Container::ResolveRawSettling(std::type_index type, std::string_view requester, bool& settled) {
  // An injected single is handed out as its pointer: injecting thousands of
  // components makes no shared_ptr per parameter.
  if (type != std::type_index(typeid(Container)))
    for (Container* c = this; c; c = c->parent_)
      if (detail::Binding* b = c->FindBinding(type)) {
        using Source = detail::Binding::Source;
        if (b->single && b->source != Source::Instance && b->singleState) {
          auto* state = static_cast<SingleState*>(b->singleState);
          if (state->injected) {
            settled = true;
            return b->toContract(state->object.get());
          }
        }
        // The container that owns the binding produces the object, so its dependencies are looked
        // up from there and not from the child that asked.
        void* object = c->Produce(*b, true).get();
        // An instance is injected by now; a single only once its turn came.
        settled = b->source == Source::Instance ||
                  (b->single && b->singleState && static_cast<SingleState*>(b->singleState)->injected);
        return object;
      }
  // Reached for the Container type itself, or when nothing is bound, in which case this call
  // throws with the requester's name.
  return ResolveShared(type, requester).get();
}

std::shared_ptr<void> Container::ResolveShared(std::type_index type, std::string_view requester) {
  if (type == std::type_index(typeid(Container)))
    return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(this));
  for (Container* c = this; c; c = c->parent_)
    if (detail::Binding* b = c->FindBinding(type)) return c->Produce(*b, true);
  std::string msg = "Unable to resolve type '" + Demangle(type.name()) + "'";
  if (!requester.empty()) msg += " while building '" + std::string(requester) + "'";
  throw ResolveError(msg);
}

Component* Container::FindComponent(const std::function<Component*(GameObject&)>& match, bool includeInactive) const {
  auto search = [&](const Scene& s) -> Component* {
    for (GameObject* root : s.GetRootGameObjects()) {
      Component* found = nullptr;
      root->Walk(includeInactive, [&](const GameObject& go) {
        found = match(const_cast<GameObject&>(go));
        // Stops at the first match; going on would overwrite it.
        return found == nullptr;
      });
      if (found) return found;
    }
    return nullptr;
  };
  // A container with a scene looks nowhere else. Without one, loaded scenes are tried in order and
  // the kept objects last.
  if (scene_) return search(*scene_);
  Runtime& rt = Application::Current().runtime();
  for (auto& s : rt.scenes())
    if (Component* c = search(*s)) return c;
  return search(rt.dontDestroyOnLoadScene());
}

void Container::InjectGameObject(GameObject* go) {
  if (!go) return;
  // Components are gathered first, because injection may add objects or components and disturb the
  // walk. Those added meanwhile are not in this list.
  std::vector<Component*> all;
  go->Walk(true, [&](const GameObject& g) {
    for (auto& c : g.components()) all.push_back(c.get());
    return true;
  });
  for (Component* c : all) c->InjectOnce(*this);
}

GameObject* Container::InstantiatePrefab(const std::function<GameObject*(Transform*)>& builder, Transform* parent) {
  // The scope must open before the builder runs, and is released with this container only once the
  // whole tree is built. The parent's scene takes precedence over the container's own.
  ConstructionScope scope(parent ? parent->gameObject()->scene() : scene_);
  GameObject* go = builder(parent);
  scope.Release(this);
  return go;
}

}  // namespace engine::di
