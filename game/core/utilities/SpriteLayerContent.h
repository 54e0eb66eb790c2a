// A renderer with a fixed offset into a sorting order, so several renderers of
// one object can be ordered from a single base value.
#pragma once

#include "engine/render/SpriteRenderer.h"

namespace Core {

struct SpriteLayerContent {
  engine::SpriteRenderer* renderer = nullptr;
  int orderOffset = 0;

  void SetOrder(int order) {
    if (renderer) renderer->sortingOrder = order + orderOffset;
  }
};

}  // namespace Core
