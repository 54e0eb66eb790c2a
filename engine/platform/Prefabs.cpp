#include "engine/platform/Prefabs.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

namespace engine {
namespace {
// Shared, so that an instantiation holds its builder without copying it (a
// builder may register templates itself, replacing its own entry).
using Registered = PrefabHandle;
// Looked up by a view of the name without making a string: a village
// instantiates thousands of templates by name.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using Table = std::unordered_map<std::string, Registered, NameHash, std::equal_to<>>;
Table& Registry() {
  static Table registry;
  static bool registered = [] {
    ProcessState::RegisterReset([] { Prefabs::ClearRegistry(); });
    return true;
  }();
  (void)registered;
  return registry;
}

// The container of the scene the new object goes to: the parent's, else the
// scene receiving new roots; the project container when that scene has none.
di::Container& ContainerFor(Transform* parent) {
  Application& app = Application::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : app.runtime().TargetScene();
  if (scene && scene->container()) return *scene->container();
  return app.projectContainer();
}
}  // namespace

void Prefabs::Register(std::string name, PrefabBuilder builder) {
  if (name.empty() || !builder) throw ArgumentError("A prefab needs a name and a builder");
  Registry()[std::move(name)] = std::make_shared<const PrefabBuilder>(std::move(builder));
}

bool Prefabs::Has(std::string_view name) {
  auto& registry = Registry();
  return registry.find(name) != registry.end();
}

namespace {
const Registered& Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it == registry.end()) throw LookupError("Prefab '" + std::string(name) + "' is not registered");
  return it->second;
}
}  // namespace

const PrefabBuilder& Prefabs::Get(std::string_view name) { return *Find(name); }

PrefabHandle Prefabs::Find(std::string_view name) { return engine::Find(name); }

void Prefabs::ClearRegistry() { Registry().clear(); }

GameObject* Instantiate(std::string_view prefab, Transform* parent) {
  // Held: the builder may register templates itself.
  const Registered builder = Find(prefab);
  return Instantiate(*builder, parent);
}

GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  // Held: the builder may register templates itself.
  const PrefabHandle builder = Find(prefab);
  return Instantiate(builder, position, rotation, parent);
}

GameObject* Instantiate(const PrefabHandle& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!prefab) throw ArgumentError("Instantiate needs a builder");
  struct Placed {
    const PrefabBuilder* builder;
    Vector3 position;
    Quaternion rotation;
  } placed{prefab.get(), position, rotation};
  // Placed inside the build, so that Awake already sees the position. One
  // pointer captured: the wrapper needs no allocation of its own. The caller
  // holds the builder for the whole build.
  return Instantiate(
      [at = &placed](Transform* p) {
        GameObject* go = (*at->builder)(p);
        if (go) {
          go->transform()->setPosition(at->position);
          go->transform()->setRotation(at->rotation);
        }
        return go;
      },
      parent);
}

GameObject* Instantiate(const PrefabBuilder& builder, Transform* parent) {
  if (!builder) throw ArgumentError("Instantiate needs a builder");
  return ContainerFor(parent).InstantiatePrefab(builder, parent);
}

}  // namespace engine
