// One UI graphic under a screen point, as found by EventSystem::RaycastAll.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;  // of its canvas
  int depth = 0;         // place in the draw order (higher is on top)
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine::ui
