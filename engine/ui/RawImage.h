// An image that shows a render picture: the rect is filled with its colour
// and the window draws into it what the camera targeting `texture` sees.
// With a `renderMaterial` a shader draws the rect from the material's
// properties instead (the spotlight overlay's "_OverlayColor", "_MaskTex"...).
#pragma once

#include <memory>

#include "engine/ui/Image.h"

namespace engine::render {
class Material;
class RenderTexture;
}  // namespace engine::render

namespace engine::ui {

class RawImage : public Image {
 public:
  // Shared with the camera that draws it.
  std::shared_ptr<render::RenderTexture> texture;
  // Not owned: the material's owner keeps it alive while the image shows it.
  render::Material* renderMaterial = nullptr;
};

}  // namespace engine::ui
