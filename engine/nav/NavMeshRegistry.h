// The navigation surfaces and obstacles of one Application that are active
// and enabled, in the order they were enabled, and the count of builds (each
// build of any surface gets the next number, so agents can tell a rebuilt
// surface from the one they planned on).
#pragma once

#include <vector>

#include "engine/core/Application.h"

namespace engine {

class NavMeshSurface;
class NavMeshObstacle;

class NavMeshRegistry : public ApplicationService {
 public:
  std::vector<NavMeshSurface*> surfaces;
  std::vector<NavMeshObstacle*> obstacles;
  int builds = 0;
};

}  // namespace engine
