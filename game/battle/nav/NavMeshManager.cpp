/*
 * Requests navigation mesh builds through a routine that waits a frame. Awake finds the surface,
 * Start makes the first request, and later calls to BakeNavMesh take the same path.
 */
#include "game/battle/nav/NavMeshManager.h"

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"

namespace WarZone {

void NavMeshManager::Awake() { _navMeshSurface = GetComponent<engine::NavMeshSurface>(); }

void NavMeshManager::Start() { BakeNavMesh(); }

void NavMeshManager::BakeNavMesh() {
  if (!_navMeshSurface) {
    engine::Debug::LogError("The navigation manager has no navigation surface on its object", this);
    return;
  }
  // Stops a routine still waiting, so its request is replaced and not doubled.
  if (_coroutine.IsRunning()) engine::StopRoutine(this, _coroutine);
  _coroutine = engine::StartRoutine(this, BakeAfterAFrame());
}

engine::Routine NavMeshManager::BakeAfterAFrame() {
  co_await engine::NextFrame();
  if (_navMeshSurface) _navMeshSurface->RequestBuild();
}

}  // namespace WarZone
