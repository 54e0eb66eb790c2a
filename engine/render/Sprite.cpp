/*
 * Hands out one shared Sprite per name from a process-wide table filled on demand.
 */
#include "engine/render/Sprite.h"

#include <memory>
#include <unordered_map>

namespace engine {

Sprite* Sprite::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
  // The unique_ptr keeps the Sprite's address fixed when the map rehashes.
  auto& slot = sprites[name];
  if (!slot) slot = std::make_unique<Sprite>(name);
  return slot.get();
}

}  // namespace engine
