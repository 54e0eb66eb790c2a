// The input grid as a mask picture for a shader: white where a building or
// its ring lies, black elsewhere.
#pragma once

#include <memory>

namespace engine {
class Sprite;
namespace render {
class Material;
class Texture;
}  // namespace render
}  // namespace engine

namespace WarZone {

class InputMapGrid;

class TextureGenerator {
 public:
  // Writes node [i, j] into pixel (i, j) of the sprite's texture and applies
  // them. Throws engine::ArgumentError when the sprite has no texture or the
  // texture is smaller than the grid (nothing is written then).
  void CreateMapMask(const InputMapGrid& mapGrid, engine::Sprite& targetSprite) const;
  // A new bilinear texture where node [i, j] is pixel (x = j, y = i), applied
  // and set as the material's "_CoordTex". The material does not own it: the
  // caller keeps the returned texture as long as the material is used.
  [[nodiscard]] std::unique_ptr<engine::render::Texture> CreateMapMask(const InputMapGrid& mapGrid,
                                                                       engine::render::Material& targetMaterial) const;
};

}  // namespace WarZone
