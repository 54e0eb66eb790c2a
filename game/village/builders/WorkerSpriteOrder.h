// Keeps a builder drawn in front of what lies behind it: its sorting order
// falls as x + z grows, on the same scale as the buildings' ground highlight.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SortingGroup;
}

namespace InVillage {

class WorkerSpriteOrder : public engine::MonoBehaviour {
 public:
  static int OrderAt(float x, float z);

  // Authored.
  engine::SortingGroup* sortingGroup = nullptr;

 protected:
  void FixedUpdate() override;
};

}  // namespace InVillage
