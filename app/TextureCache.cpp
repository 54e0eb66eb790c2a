#include "app/TextureCache.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/platform/Paths.h"

namespace app {

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  std::filesystem::path file = path;
  if (file.is_relative()) file = engine::Paths::dataPath() / file;
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.string().c_str());
  if (texture)
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  else
    engine::Debug::LogWarning("Cannot load the image '" + file.string() + "': " + IMG_GetError());
  textures_.emplace(path, texture);
  return texture;
}

}  // namespace app
