/*
 * Converts between world positions and grid cells; a cell's y stands for world z, so building
 * positions put it back there at height 0. Halves go to even: 2.5 gives 2, 3.5 gives 4.
 */
#include "game/core/utilities/VectorExtensions.h"

namespace Core::VectorExtensions {

using engine::Mathf::RoundToInt;

engine::Vector2Int RoundToIntForMapNode(engine::Vector2 v) { return {RoundToInt(v.x), RoundToInt(v.y)}; }

engine::Vector2Int RoundToIntForMapNode(engine::Vector3 v) { return {RoundToInt(v.x), RoundToInt(v.z)}; }

engine::Vector2Int ConvertToMidPoint(engine::Vector3 v) { return {RoundToInt(v.x), RoundToInt(v.z)}; }

engine::Vector3Int ConvertToBuildPosition(engine::Vector2Int v) { return {v.x, 0, v.y}; }

}  // namespace Core::VectorExtensions
