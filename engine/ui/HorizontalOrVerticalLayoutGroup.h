// Children in a row or a column with `spacing` between them, the whole run
// placed by childAlignment. With childForceExpand on the run's axis the
// spare room is shared out as wider slots (each child placed in its slot by
// the alignment); on the other axis children keep their size and align.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 protected:
  void LayoutAlong(int axis, const std::vector<RectTransform*>& children, Vector2 innerSize);
};

}  // namespace engine::ui
