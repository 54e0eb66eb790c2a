// Templates ("prefabs"): builder functions registered by name, which game/scenes
// fills from code. Instantiate builds one under a parent (or as a root of the
// scene being built, else the active scene); its components are injected with
// that scene's container (the project container when the scene has none)
// before they awake. The registry is process-wide.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

using PrefabBuilder = std::function<GameObject*(Transform* parent)>;
// A registered builder, held: it stays valid when its name is registered
// again. A loop that instantiates one template many times looks it up once.
using PrefabHandle = std::shared_ptr<const PrefabBuilder>;

class Prefabs {
 public:
  static void Register(std::string name, PrefabBuilder builder);
  static bool Has(std::string_view name);
  // Throws LookupError for an unknown name.
  static const PrefabBuilder& Get(std::string_view name);
  // Throws LookupError for an unknown name.
  static PrefabHandle Find(std::string_view name);
  static void ClearRegistry();
};

// A template named by a data asset.
struct PrefabRef {
  std::string name;
  bool empty() const { return name.empty(); }
};

// Throws LookupError for an unknown name.
GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
// With the new object's world position and rotation, set before it awakes.
GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabBuilder& builder, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabHandle& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
