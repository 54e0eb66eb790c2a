// Debug drawing of squares, cubes and circles as lines in the debug view
// (engine::DebugDraw); duration in seconds, 0 = one frame.
#pragma once

#include "engine/core/Math.h"

namespace Core::DrawExtensions {

// The four edges of a horizontal square at center.y.
void DrawSquare(engine::Vector3 center, float edgeLength, engine::Color color, float duration = 0.0f);
// The twelve edges of the axis-aligned cube.
void DrawCube(engine::Vector3 center, float edgeLength, engine::Color color, float duration = 0.0f);
// A closed horizontal polyline of `segments` lines through the points at
// k * 360 / segments degrees (x from sin, z from cos); nothing for segments <= 0.
void CircleMethod(engine::Vector3 center, int segments, float radius, engine::Color color, float duration);
// CircleMethod, then five 8-segment circles of radius 0.5 down to 0.1.
void DrawCircleMethod(engine::Vector3 center, int segments, float radius, engine::Color color, float duration);

}  // namespace Core::DrawExtensions
