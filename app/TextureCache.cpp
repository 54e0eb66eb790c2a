/*
 * Loads image files into textures and keeps them in one map that both getters share. The plain
 * picture is stored under the path as given, the grey one under that path with a suffix. Failures
 * are stored too, as nullptr, so a bad file is not read again on each call.
 */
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

SDL_Texture* TextureCache::GetGrayScale(const std::string& path) {
  if (path.empty()) return nullptr;
  // The suffix keeps the grey copy from being taken for the plain picture of the same path.
  const std::string key = path + "\n(gray)";
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  std::filesystem::path file = path;
  if (file.is_relative()) file = engine::Paths::dataPath() / file;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which the indexing below relies
    // on.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a row may be padded beyond 4 * w bytes.
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
          Uint8* p = row + 4 * x;
          // The weights add up to 1000, so white stays 255 and pure red becomes 76245 / 1000 = 76.
          // Alpha, p[3], is left as it was.
          const auto grey = static_cast<Uint8>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
          p[0] = p[1] = p[2] = grey;
        }
      }
      SDL_UnlockSurface(rgba);
      texture = SDL_CreateTextureFromSurface(renderer_, rgba);
      SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.emplace(key, texture);
  return texture;
}

}  // namespace app
