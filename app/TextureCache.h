// Pictures loaded from image files (SDL_image), kept for the renderer's
// lifetime. A relative path is taken from the data folder (Paths::dataPath).
// A file that cannot be loaded is reported once and then drawn as if it had
// no picture.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace app {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr for an empty path or a file that does not load.
  SDL_Texture* Get(const std::string& path);
  // The same picture in its luminance grey (made once from the file).
  SDL_Texture* GetGrayScale(const std::string& path);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace app
