// Lays out its children in cells of cellSize, row by row from the top-left,
// with `spacing` between cells; the block of cells is placed by
// childAlignment. The column count is as many as fit (Flexible), or fixed by
// the column or row count constraint.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void Layout(const std::vector<RectTransform*>& children, Vector2 innerSize) override;
};

}  // namespace engine::ui
