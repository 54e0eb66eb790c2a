// Grid rounding of positions: cell (x, z) is the world point (x, 0, z), and
// coordinates round to the nearest integer with halves to even.
#pragma once

#include "engine/core/Math.h"

namespace Core::VectorExtensions {

engine::Vector2Int RoundToIntForMapNode(engine::Vector2 v);
// Takes x and z.
engine::Vector2Int RoundToIntForMapNode(engine::Vector3 v);
// The grid cell of a world position (x and z).
engine::Vector2Int ConvertToMidPoint(engine::Vector3 v);
// The world position of a cell: (x, 0, y).
engine::Vector3Int ConvertToBuildPosition(engine::Vector2Int v);

}  // namespace Core::VectorExtensions
