// Builds the battle's navigation mesh from the navigation surface on its own
// object: one frame after it is created, and one frame after each
// BakeNavMesh (the town-hall spawner asks once both halls stand, so that
// their obstacles are cut out). A request replaces one still waiting, so
// several requests within a frame give one build. The build itself waits for
// the end of that frame, so every agent sees one mesh through a frame.
#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace engine {
class NavMeshSurface;
}

namespace WarZone {

class NavMeshManager final : public engine::MonoBehaviour {
 public:
  void BakeNavMesh();

  engine::NavMeshSurface* NavMeshSurface() const { return _navMeshSurface; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine BakeAfterAFrame();

  engine::NavMeshSurface* _navMeshSurface = nullptr;
  engine::RoutineHandle _coroutine;
};

}  // namespace WarZone
