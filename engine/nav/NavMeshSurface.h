// The walkable area agents move on: a rectangle of the x/z plane in world
// space (`area`: its x and y are world x and z; the object's transform does
// not move it) cut into square cells of `cellSize`. BuildNavMesh() blocks the
// footprints of the active, enabled, carving obstacles of the moment; later
// changes to obstacles count only at the next build. A surface that was never
// built is built the first time an agent asks it for a path. RequestBuild()
// builds once at the end of the frame, however often it was asked in it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/nav/NavGrid.h"

namespace engine {

class NavMeshRegistry;

class NavMeshSurface : public MonoBehaviour {
 public:
  ~NavMeshSurface() override;

  Rect area{0, 0, 66, 66};
  float cellSize = 0.5f;

  void BuildNavMesh();
  // Builds at the end of this frame; more requests before then add nothing.
  // A request made while the frame's end hooks run is built at the next end.
  void RequestBuild();
  bool buildRequested() const { return buildRequest_.active(); }
  bool isBuilt() const { return buildId_ != 0; }
  // Changes with every build (0: never built).
  int buildId() const { return buildId_; }
  // The built grid; builds first if it never was.
  NavGrid& navGrid();

  // Whether the point's x/z lies in the area.
  bool Contains(Vector3 worldPoint) const;
  // The first active, enabled surface (in the order they were enabled) that
  // contains the point, or nullptr.
  static NavMeshSurface* FindContaining(Vector3 worldPoint);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavMeshRegistry* registry_ = nullptr;
  NavGrid grid_;
  int buildId_ = 0;
  Subscription buildRequest_;
};

}  // namespace engine
