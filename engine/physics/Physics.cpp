/*
 * Casts rays against the colliders listed in the current Application's registry. Both public casts
 * run through ForEachHit, which filters the colliders and hands each hit to a callback: Raycast
 * keeps the nearest one, RaycastAll collects and sorts them. With no Application or no registry
 * there are no hits.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace {

bool Counts(const Collider* c, int layerMask) {
  const GameObject* go = c->gameObject();
  if (c->IsDestroyRequested() || go->IsDestroyRequested()) return false;
  int layer = go->layer;
  // The range check comes first, because shifting by a negative count or by 32 and more is
  // undefined.
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

// Calls fn(hit) for every hit within reach, in registry order.
template <class Fn>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, Fn&& fn) {
  Application* app = Application::TryCurrent();
  ColliderRegistry* registry = app ? app->TryService<ColliderRegistry>() : nullptr;
  // Written with a negation so that a NaN distance is refused as well as a negative one.
  if (!registry || !(maxDistance >= 0.0f)) return;
  Ray unit{ray.origin, ray.direction.normalized()};
  if (unit.direction.sqrMagnitude() == 0.0f) return;
  for (Collider* c : registry->colliders) {
    if (!Counts(c, layerMask)) continue;
    RaycastHit hit;
    if (!c->IntersectRay(unit, hit.distance, hit.normal) || hit.distance > maxDistance) continue;
    hit.point = unit.GetPoint(hit.distance);
    hit.collider = c;
    fn(hit);
  }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
    // Strictly less, so the earlier collider in the registry keeps a tie. On a miss `hit` is left
    // as the caller passed it.
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  });
  return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  // Stable, so hits at equal distance stay in registry order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
