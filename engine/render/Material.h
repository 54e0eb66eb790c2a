// A world material: what a shader reads, by property name ("_CoordTex",
// "_ScreenPos"): textures, 4-vectors, colours and floats. State only. The
// material does not own its textures; a property holds a pointer that the
// texture's owner keeps alive. A copy is a separate instance with the same
// values, so one user can change its own without touching the shared one.
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"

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

  void SetVector(const std::string& property, Vector4 value) { vectors_[property] = value; }
  void SetColor(const std::string& property, Color value) { colors_[property] = value; }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // The zero value when the property is not of that kind.
  Vector4 GetVector(const std::string& property) const;
  Color GetColor(const std::string& property) const;
  float GetFloat(const std::string& property) const;

  // Whether the property holds a value of any kind. A texture property set
  // to nullptr is gone.
  bool HasProperty(const std::string& property) const;

 private:
  std::string name_;
  std::map<std::string, Texture*, std::less<>> textures_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine::render
