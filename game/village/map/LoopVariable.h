// The corner cells of a square footprint around a midpoint: Start =
// midPoint - scale / 2 and Last = midPoint + scale / 2 on each axis (the
// division truncates), with the offsets the caller widens it by.
#pragma once

#include "engine/core/Math.h"

namespace InVillage::Map {

struct LoopVariable {
  LoopVariable() = default;
  LoopVariable(engine::Vector2Int midPoint, int scale, int inOffset, int outOffset)
      : StartX(midPoint.x - scale / 2),
        StartY(midPoint.y - scale / 2),
        LastX(midPoint.x + scale / 2),
        LastY(midPoint.y + scale / 2),
        InOffset(inOffset),
        OutOffset(outOffset) {}

  int StartX = 0;
  int StartY = 0;
  int LastX = 0;
  int LastY = 0;
  int InOffset = 0;
  int OutOffset = 0;
};

}  // namespace InVillage::Map
