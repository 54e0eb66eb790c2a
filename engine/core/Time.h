// Frame time, read by game code as the static Time facade. The Application
// advances it once per frame: delta (scaled by timeScale) and unscaled delta,
// the running totals, the frame count and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  int64_t frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  bool inFixedStep = false;
  double realStart = 0;
};

class Time {
 public:
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float time() { return static_cast<float>(s_.time); }
  static double timeAsDouble() { return s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static int64_t frameCount() { return s_.frameCount; }
  static float timeScale() { return s_.timeScale; }
  static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static void setFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0 ? dt : s_.fixedDeltaTime; }
  // During FixedUpdate: the fixed step; elsewhere the frame delta.
  static bool inFixedTimeStep() { return s_.inFixedStep; }

  // Used by the Application.
  using State = TimeState;

  static State& state() { return s_; }
  static void Reset() { s_ = State{}; }

 private:
  static inline State s_{};
};

}  // namespace engine
