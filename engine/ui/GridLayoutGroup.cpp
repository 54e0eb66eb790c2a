/*
 * Settles the column count first, derives the rows and the block's size from it, then places each
 * child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::Layout(const std::vector<RectTransform*>& children, Vector2 inner) {
  const int n = static_cast<int>(children.size());
  const int count = std::max(1, constraintCount);
  int columns;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      break;
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      columns = (n + count - 1) / count;
      break;
    default: {
      float step = cellSize.x + spacing.x;
      // Adding one spacing makes up for the last cell having none after it: width 320, cells 100
      // and spacing 10 give 330 / 110 = 3 columns. The small extra keeps rounding from losing a
      // column on an exact fit.
      columns = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step)) : n;
      break;
    }
  }
  columns = std::clamp(columns, 1, n);
  const int rows = (n + columns - 1) / columns;
  Vector2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                   static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  Vector2 start{(inner.x - required.x) * HorizontalFraction(childAlignment),
                (inner.y - required.y) * VerticalFractionFromTop(childAlignment)};
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    Place(children[static_cast<size_t>(i)],
          {start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
           start.y + static_cast<float>(row) * (cellSize.y + spacing.y)},
          cellSize);
  }
}

}  // namespace engine::ui
