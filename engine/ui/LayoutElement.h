// Per-child layout settings: a preferred size the layout groups give the
// child (-1: keep its own), or leaving the child out of the layout.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class LayoutElement : public MonoBehaviour {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

}  // namespace engine::ui
