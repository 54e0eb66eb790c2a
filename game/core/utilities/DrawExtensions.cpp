/*
 * Draws wireframe debug shapes line by line, handing the given colour and duration to each line.
 * Squares and circles lie flat at the height of their center; the cube extends half an edge from
 * it along each axis.
 */
#include "game/core/utilities/DrawExtensions.h"

#include <cmath>

#include "engine/core/DebugDraw.h"

namespace Core::DrawExtensions {

using engine::Vector3;

void DrawSquare(Vector3 center, float edgeLength, engine::Color color, float duration) {
  float h = edgeLength / 2.0f;
  // The corners run around the square in order, so each line starts where the last one ended.
  Vector3 a{center.x - h, center.y, center.z - h};
  Vector3 b{center.x + h, center.y, center.z - h};
  Vector3 c{center.x + h, center.y, center.z + h};
  Vector3 d{center.x - h, center.y, center.z + h};
  engine::DebugDraw::Line(a, b, color, duration);
  engine::DebugDraw::Line(b, c, color, duration);
  engine::DebugDraw::Line(c, d, color, duration);
  engine::DebugDraw::Line(d, a, color, duration);
}

void DrawCube(Vector3 center, float edgeLength, engine::Color color, float duration) {
  float h = edgeLength / 2.0f;
  Vector3 corner[8];
  // Bits 0, 1 and 2 of the index choose the + side in x, y and z: corner 5 is +x, -y, +z. The loop
  // below draws an edge only from the corner whose bit is clear, which gives 12 lines without
  // doubles.
  for (int i = 0; i < 8; ++i)
    corner[i] = {center.x + ((i & 1) ? h : -h), center.y + ((i & 2) ? h : -h), center.z + ((i & 4) ? h : -h)};
  // Two corners share an edge when their indices differ in exactly one bit.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) engine::DebugDraw::Line(corner[i], corner[i | bit], color, duration);
}

void CircleMethod(Vector3 center, int segments, float radius, engine::Color color, float duration) {
  if (segments <= 0) return;
  auto point = [&](int k) {
    // Angle 0 points along +z and 90 degrees along +x.
    float angle = static_cast<float>(k) * 360.0f / static_cast<float>(segments) * engine::Mathf::Deg2Rad;
    return Vector3{center.x + std::sin(angle) * radius, center.y, center.z + std::cos(angle) * radius};
  };
  Vector3 previous = point(0);
  // Runs up to segments itself, because that last point is back at 360 degrees and closes the
  // ring.
  for (int k = 1; k <= segments; ++k) {
    Vector3 next = point(k);
    engine::DebugDraw::Line(previous, next, color, duration);
    previous = next;
  }
}

void DrawCircleMethod(Vector3 center, int segments, float radius, engine::Color color, float duration) {
  CircleMethod(center, segments, radius, color, duration);
  // These small rings have fixed sizes and mark the center whatever the radius, even when segments
  // is zero.
  for (float r : {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) CircleMethod(center, 8, r, color, duration);
}

}  // namespace Core::DrawExtensions
