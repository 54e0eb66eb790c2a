#include "engine/platform/Prefabs.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"

namespace engine {
namespace {
std::map<std::string, PrefabBuilder, std::less<>>& Registry() {
  static std::map<std::string, PrefabBuilder, std::less<>> registry;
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
  Registry()[std::move(name)] = std::move(builder);
}

bool Prefabs::Has(std::string_view name) {
  auto& registry = Registry();
  return registry.find(name) != registry.end();
}

const PrefabBuilder& Prefabs::Get(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it == registry.end()) throw LookupError("Prefab '" + std::string(name) + "' is not registered");
  return it->second;
}

void Prefabs::ClearRegistry() { Registry().clear(); }

GameObject* Instantiate(std::string_view prefab, Transform* parent) {
  // A copy: the builder may register templates itself.
  PrefabBuilder builder = Prefabs::Get(prefab);
  return Instantiate(builder, parent);
}

GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  PrefabBuilder builder = Prefabs::Get(prefab);
  // Placed inside the build, so that Awake already sees the position.
  return Instantiate(
      [&](Transform* p) {
        GameObject* go = builder(p);
        if (go) {
          go->transform()->setPosition(position);
          go->transform()->setRotation(rotation);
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
