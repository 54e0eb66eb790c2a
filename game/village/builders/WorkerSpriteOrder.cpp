/*
 * Refreshes the builder's draw order from its position on each fixed update.
 */
#include "game/village/builders/WorkerSpriteOrder.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"

namespace InVillage {

// At x 10, z 6 this is 66 - 8 = 58; z 7 gives 58 too, as the cast drops the half.
int WorkerSpriteOrder::OrderAt(float x, float z) { return 66 - static_cast<int>((x + z) * 0.5f); }

void WorkerSpriteOrder::FixedUpdate() {
  if (!sortingGroup) return;
  const engine::Vector3 p = transform()->position();
  sortingGroup->sortingOrder = OrderAt(p.x, p.z);
}

}  // namespace InVillage
