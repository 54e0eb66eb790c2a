// Frame-by-frame sprite animations by key, with their frame time. Nothing in
// the game plays them yet.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace Global::Data {

struct SpriteAnimation {
  std::string key = "SampleKey";
  std::vector<std::string> sprites;
  bool overrideSpeed = false;
  float speed = 0;
  float updateSpriteTimeBetween = 0;

  // Exact, case-sensitive.
  bool IsKeyMatch(const std::string& value) const { return key == value; }
  const std::vector<std::string>& GetSprites() const { return sprites; }
  float TimeBetween() const { return updateSpriteTimeBetween; }
  // Takes the default speed unless overridden; frame time = speed x timeScale.
  void OnValidate(float defaultSpeed, float timeScale);

  void FromJson(const engine::Json& json);
};

struct SpriteAnimationData {
  static constexpr float ANIMATION_TIME_SCALE = 0.05f;

  float speed = 0;
  float updateSpriteTimeBetween = 0;
  std::vector<SpriteAnimation> animations;

  float GetGlobalTimeBetween() const { return updateSpriteTimeBetween; }
  // The first animation with the key, in `spriteAnimation`; false when none.
  bool GetAnimation(const std::string& key, const SpriteAnimation*& spriteAnimation) const;
  // Recomputes the frame times from the speeds.
  void OnValidate();

  void FromJson(const engine::Json& json);
};

}  // namespace Global::Data
