/*
 * Keeps one process-wide pointer to the newest capture; each capture restores its predecessor, so
 * nested captures must end in reverse order.
 */
#include "engine/core/DebugDraw.h"

namespace engine {

namespace {
DebugDrawCapture* g_capture = nullptr;
}

void DebugDraw::Line(Vector3 start, Vector3 end, Color color, float duration) {
  if (g_capture) g_capture->lines_.push_back({start, end, color, duration});
}

DebugDrawCapture::DebugDrawCapture() : previous_(g_capture) { g_capture = this; }

DebugDrawCapture::~DebugDrawCapture() { g_capture = previous_; }

}  // namespace engine
