/*
 * Loads keyed sprite animations, finds one by key and derives frame times from speeds. Loading
 * takes the stored frame times as they are; OnValidate must run after a speed changes to bring
 * them up to date.
 */
#include "game/data/types/SpriteAnimationData.h"

#include "engine/platform/Json.h"

namespace Global::Data {

void SpriteAnimation::OnValidate(float defaultSpeed, float timeScale) {
  if (!overrideSpeed) speed = defaultSpeed;
  updateSpriteTimeBetween = speed * timeScale;
}

void SpriteAnimation::FromJson(const engine::Json& json) {
  engine::json::Read(json, "key", key);
  engine::json::Read(json, "sprites", sprites);
  engine::json::Read(json, "overrideSpeed", overrideSpeed);
  engine::json::Read(json, "speed", speed);
  engine::json::Read(json, "updateSpriteTimeBetween", updateSpriteTimeBetween);
}

bool SpriteAnimationData::GetAnimation(const std::string& key, const SpriteAnimation*& spriteAnimation) const {
  for (const SpriteAnimation& animation : animations)
    if (animation.IsKeyMatch(key)) {
      // Points into the animations vector, so adding or removing entries can leave it dangling.
      spriteAnimation = &animation;
      return true;
    }
  spriteAnimation = nullptr;
  return false;
}

void SpriteAnimationData::OnValidate() {
  // A speed of 2 gives 0.1; an animation overriding it with 4 gets 0.2, the others 0.1.
  updateSpriteTimeBetween = speed * ANIMATION_TIME_SCALE;
  for (SpriteAnimation& animation : animations) animation.OnValidate(speed, ANIMATION_TIME_SCALE);
}

void SpriteAnimationData::FromJson(const engine::Json& json) {
  engine::json::Read(json, "speed", speed);
  engine::json::Read(json, "updateSpriteTimeBetween", updateSpriteTimeBetween);
  engine::json::Read(json, "animations", animations);
}

}  // namespace Global::Data
