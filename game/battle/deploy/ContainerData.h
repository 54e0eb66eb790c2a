// The deployment bar's shape: rows, slots per row and a scale of the cells.
#pragma once

namespace WarZone {

struct ContainerData {
  float elementSize = 1;
  int lineCount = 1;
  int elementInlineCount = 11;

  int TotalElementCount() const { return lineCount * elementInlineCount; }
};

}  // namespace WarZone
