// A picture a camera draws into (Camera::targetTexture) and a UI RawImage
// shows. It holds only its size: the window draws what its camera sees into
// the image's rect when it draws the UI.
#pragma once

namespace engine::render {

class RenderTexture {
 public:
  RenderTexture(int w, int h) : width(w), height(h) {}

  int width;
  int height;
};

}  // namespace engine::render
