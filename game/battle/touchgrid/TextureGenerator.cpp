/*
 * Paints an InputMapGrid as a black and white mask. One overload writes into a sprite's existing
 * texture; the other creates a texture with the axes swapped, sets it on a material and returns
 * it. Both apply the pixels once, after the last write.
 */
#include "game/battle/touchgrid/TextureGenerator.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/battle/touchgrid/InputMapGrid.h"

namespace WarZone {

namespace {
// Only Empty is tested, so Neighbor and Building look the same in the mask.
engine::Color MaskColor(const InputMapNode& node) {
  return node.NodeStatus == InputMapNodeStatus::Empty ? engine::Color::black() : engine::Color::white();
}
}  // namespace

void TextureGenerator::CreateMapMask(const InputMapGrid& mapGrid, engine::Sprite& targetSprite) const {
  engine::render::Texture* texture = targetSprite.texture;
  if (!texture) throw engine::ArgumentError("Sprite '" + targetSprite.name() + "' has no texture for the map mask");
  // Checked before the first SetPixel, so a refusal leaves the texture untouched. A larger texture
  // passes, and its pixels outside the grid are not written.
  if (texture->width() < mapGrid.width() || texture->height() < mapGrid.height())
    throw engine::ArgumentError("Sprite '" + targetSprite.name() + "' is too small for a " +
                                std::to_string(mapGrid.width()) + " x " + std::to_string(mapGrid.height()) +
                                " map mask");
  for (int i = 0; i < mapGrid.width(); ++i)
    for (int j = 0; j < mapGrid.height(); ++j)
      texture->SetPixel(i, j, MaskColor(mapGrid.Grid[static_cast<size_t>(i)][static_cast<size_t>(j)]));
  // Unapplied pixels never show.
  texture->Apply();
}

std::unique_ptr<engine::render::Texture> TextureGenerator::CreateMapMask(
    const InputMapGrid& mapGrid, engine::render::Material& targetMaterial) const {
  // Rows of the grid become rows of the picture: x runs along j.
  auto texture = std::make_unique<engine::render::Texture>(mapGrid.height(), mapGrid.width());
  texture->filterMode = engine::render::FilterMode::Bilinear;
  // Node [2, 5] goes to pixel (5, 2), which is why a 10 by 20 grid gets a texture 20 wide and 10
  // high.
  for (int i = 0; i < mapGrid.width(); ++i)
    for (int j = 0; j < mapGrid.height(); ++j)
      texture->SetPixel(j, i, MaskColor(mapGrid.Grid[static_cast<size_t>(i)][static_cast<size_t>(j)]));
  texture->Apply();
  targetMaterial.SetTexture("_CoordTex", texture.get());
  return texture;
}

}  // namespace WarZone
