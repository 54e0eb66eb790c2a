#include "engine/render/Material.h"

namespace engine::render {

void Material::SetTexture(const std::string& property, Texture* texture) {
  if (texture)
    textures_[property] = texture;
  else
    textures_.erase(property);
}

Texture* Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine::render
