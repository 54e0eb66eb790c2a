/*
 * Turns the registered obstacles into a walkable grid and finds the surface under a point. A build
 * resets the grid, blocks each obstacle's footprint, labels regions and only then takes a new
 * build number, which tells agents their path is out of date. The registry holds raw pointers, so
 * disabling and destruction both erase the surface.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshRegistry.h"

namespace engine {

NavMeshSurface::~NavMeshSurface() {
  if (registry_) std::erase(registry_->surfaces, this);
}

void NavMeshSurface::OnEnable() {
  registry_ = &Application::Current().Service<NavMeshRegistry>();
  registry_->surfaces.push_back(this);
}

void NavMeshSurface::OnDisable() {
  if (registry_) std::erase(registry_->surfaces, this);
  registry_ = nullptr;
}

void NavMeshSurface::BuildNavMesh() {
  grid_.Reset(area, cellSize);
  NavMeshRegistry& registry = Application::Current().Service<NavMeshRegistry>();
  for (NavMeshObstacle* o : registry.obstacles) {
    // An object waiting to be destroyed may still be listed, but must not leave a hole in the new
    // grid.
    if (!o->carving || o->IsDestroyRequested() || o->gameObject()->IsDestroyRequested()) continue;
    Bounds b = o->worldBounds();
    Vector3 lo = b.min(), hi = b.max();
    grid_.Block(lo.x, lo.z, hi.x, hi.z);
  }
  grid_.LabelRegions();
  // Incrementing first makes the lowest number 1, so 0 can mean never built.
  buildId_ = ++registry.builds;
}

void NavMeshSurface::RequestBuild() {
  if (buildRequest_.active()) return;
  buildRequest_ = Application::Current().AddFrameHook(FramePhase::EndOfFrame, [this] {
    // Dropping the subscription makes the hook run once and lets a later request register again.
    buildRequest_.Reset();
    BuildNavMesh();
  });
}

NavGrid& NavMeshSurface::navGrid() {
  if (!isBuilt()) BuildNavMesh();
  return grid_;
}

bool NavMeshSurface::Contains(Vector3 p) const {
  return p.x >= area.xMin() && p.x <= area.xMax() && p.z >= area.yMin() && p.z <= area.yMax();
}

NavMeshSurface* NavMeshSurface::FindContaining(Vector3 worldPoint) {
  Application* app = Application::TryCurrent();
  NavMeshRegistry* registry = app ? app->TryService<NavMeshRegistry>() : nullptr;
  if (!registry) return nullptr;
  for (NavMeshSurface* s : registry->surfaces)
    if (!s->IsDestroyRequested() && s->Contains(worldPoint)) return s;
  return nullptr;
}

}  // namespace engine
