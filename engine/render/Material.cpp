/*
 * Stores values in four maps by property name, one per kind, so one name can hold a value of each
 * kind at once and setting one leaves the others alone.
 */
#include "engine/render/Material.h"

namespace engine::render {

namespace {
// Uses find rather than operator[], so reading a missing property returns an empty value without
// adding an entry that HasProperty would report.
template <class Map>
typename Map::mapped_type Find(const Map& map, const std::string& property) {
  auto it = map.find(property);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

void Material::SetTexture(const std::string& property, Texture* texture) {
  if (texture)
    textures_[property] = texture;
  else
    textures_.erase(property);
}

Texture* Material::GetTexture(const std::string& property) const { return Find(textures_, property); }
Vector4 Material::GetVector(const std::string& property) const { return Find(vectors_, property); }
Color Material::GetColor(const std::string& property) const { return Find(colors_, property); }
float Material::GetFloat(const std::string& property) const { return Find(floats_, property); }

bool Material::HasProperty(const std::string& property) const {
  return textures_.contains(property) || vectors_.contains(property) || colors_.contains(property) ||
         floats_.contains(property);
}

}  // namespace engine::render
