// The pool of the bombers' blast effects.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace WarZone {

class WarZoneBomberVfxManager : public engine::MonoBehaviour {
 public:
  // Shows one blast at the transform's position.
  void StartVfx(engine::Transform* target);
};

}  // namespace WarZone
