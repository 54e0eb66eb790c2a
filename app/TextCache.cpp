/*
 * Turns strings into textures once and hands the same texture back on later requests. Get looks in
 * the map first, and on a miss takes a font from Font, renders to a surface and uploads that. Each
 * hit or insertion stamps the entry with the frame counter, which EndFrame advances and uses to
 * find stale entries.
 */
#include "app/TextCache.h"

#include <algorithm>

#include "engine/core/Console.h"

namespace app {
namespace {
// Frames a text may go undrawn before it is freed.
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.rendered.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  // Sizes opened before a failure are still served by the lookup above; after one, no new size is
  // tried.
  if (fontFailed_) return nullptr;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) {
    // Said once: without the font no text can be drawn at all.
    fontFailed_ = true;
    engine::Debug::LogError("Cannot open the font '" + fontFile_ + "': " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, SDL_Color color, Align align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // Alpha stays out of the key, so a fading text reuses one texture: (255, 128, 0) at any alpha
  // gives 0xFF8000.
  const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
  Key key{text, pixelSize, rgb, static_cast<int>(align)};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.rendered;
  }

  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  // Alignment is state of the font, which texts of the same size share, so it is set before each
  // rendering.
  TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
  // Wrap length 0: new lines only where the text has them.
  const SDL_Color opaque{color.r, color.g, color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, 0);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Rendered rendered{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto [slot, added] = texts_.emplace(std::move(key), Entry{rendered, frame_});
  return &slot->second.rendered;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  // The sweep runs every 60th frame, so a text goes 121 to 180 frames after its last use: one last
  // used at frame 10 survives frame 120 and is freed at 180.
  std::erase_if(texts_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(kv.second.rendered.texture);
    return true;
  });
}

}  // namespace app
