// A world material: the textures a shader reads, by property name
// ("_CoordTex"). State only. The material does not own its textures; a
// property holds a pointer that the texture's owner keeps alive.
#pragma once

#include <map>
#include <string>

namespace engine::render {

class Texture;

class Material {
 public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // nullptr clears the property.
  void SetTexture(const std::string& property, Texture* texture);
  // nullptr when the property holds no texture.
  Texture* GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const { return GetTexture(property) != nullptr; }

 private:
  std::string name_;
  std::map<std::string, Texture*, std::less<>> textures_;
};

}  // namespace engine::render
