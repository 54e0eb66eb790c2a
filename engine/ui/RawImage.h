// An image that shows a render picture: the rect is filled with its colour
// and the window draws into it what the camera targeting `texture` sees.
#pragma once

#include <memory>

#include "engine/ui/Image.h"

namespace engine::render {
class RenderTexture;
}

namespace engine::ui {

class RawImage : public Image {
 public:
  // Shared with the camera that draws it.
  std::shared_ptr<render::RenderTexture> texture;
};

}  // namespace engine::ui
