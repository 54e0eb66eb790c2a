// Debug lines for the editor-style debug view. Nothing draws them by default;
// a DebugDrawCapture collects every line drawn while it lives (tests).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
  Vector3 start, end;
  Color color;
  float duration = 0.0f;  // seconds; 0 = one frame
};

class DebugDraw {
 public:
  static void Line(Vector3 start, Vector3 end, Color color, float duration = 0.0f);
};

class DebugDrawCapture {
 public:
  DebugDrawCapture();
  ~DebugDrawCapture();
  DebugDrawCapture(const DebugDrawCapture&) = delete;
  DebugDrawCapture& operator=(const DebugDrawCapture&) = delete;

  const std::vector<DebugLine>& lines() const { return lines_; }

 private:
  friend class DebugDraw;
  std::vector<DebugLine> lines_;
  DebugDrawCapture* previous_;
};

}  // namespace engine
