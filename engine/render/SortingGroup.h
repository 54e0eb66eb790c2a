// Makes the sprite renderers below it (and on its own object) sort as one
// unit at the group's own layer, order and distance; inside the group they
// sort among themselves as usual. Groups nest.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public MonoBehaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
