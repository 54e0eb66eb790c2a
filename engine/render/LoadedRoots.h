// The root objects the window draws from: every loaded scene's roots in load
// order, then the objects kept across loads.
#pragma once

#include <vector>

namespace engine {

class GameObject;

std::vector<GameObject*> LoadedRootObjects();

}  // namespace engine
