// A small synchronous pool of components of one template, made under one
// parent: Get hands out an idle instance (activated) or a new one, and
// ReturnToPool deactivates and queues it. Instances belong to the scene; the
// pool never destroys them and skips any that someone else has destroyed.
// Lives as long as the component that owns it.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefabs.h"

namespace InVillage {

template <class T>
class ObjectPool {
 public:
  // `templatePrefab` names the template; its root carries the T.
  ObjectPool(engine::PrefabRef templatePrefab, engine::Transform* parentTransform, int initialSize)
      : _template(std::move(templatePrefab)), _parentTransform(parentTransform) {
    if (parentTransform) parent_ = parentTransform->gameObject();
    for (int i = 0; i < initialSize; ++i) {
      T* instance = Create();
      instance->gameObject()->SetActive(false);
      _pool.emplace_back(instance);
    }
  }

  // Idle instances.
  int Count() {
    Prune();
    return static_cast<int>(_pool.size());
  }

  // The first idle instance, activated; else a new one as the template makes it.
  T* Get() {
    Prune();
    if (_pool.empty()) return Create();
    T* instance = _pool.front().get();
    _pool.pop_front();
    instance->gameObject()->SetActive(true);
    return instance;
  }

  // Callers return each instance once.
  void ReturnToPool(T* instance) {
    if (!instance) return;
    instance->gameObject()->SetActive(false);
    _pool.emplace_back(instance);
  }

  // The idle instances in queue order.
  std::vector<T*> GetEnumerator() {
    Prune();
    std::vector<T*> out;
    out.reserve(_pool.size());
    for (auto& ref : _pool) out.push_back(ref.get());
    return out;
  }

 private:
  T* Create() {
    // A parent that is gone would leave the instance nowhere to go.
    engine::Transform* parent = parent_.get() ? _parentTransform : nullptr;
    engine::GameObject* go = engine::Instantiate(_template.name, parent);
    T* instance = go ? go->GetComponent<T>() : nullptr;
    if (!instance) throw engine::LookupError("Prefab '" + _template.name + "' has no " + std::string(typeid(T).name()));
    return instance;
  }
  void Prune() {
    std::erase_if(_pool, [](const engine::WeakRef<T>& ref) { return !ref.usable(); });
  }

  engine::PrefabRef _template;
  engine::Transform* _parentTransform;
  std::deque<engine::WeakRef<T>> _pool;
  engine::WeakRef<engine::GameObject> parent_;
};

}  // namespace InVillage
