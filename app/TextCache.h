// Texts rendered with SDL_ttf, kept as textures by string, size, colour and
// alignment, since most texts stay the same from frame to frame. Texts not
// drawn for a while are freed (counters and timers change every second).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace app {

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  enum class Align { Left, Center, Right };

  TextCache(SDL_Renderer* renderer, std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text as an opaque texture ("\n" starts a new line; the colour's alpha
  // is the drawer's, as an alpha mod), or nullptr when it cannot be drawn
  // (empty, or no font). Valid until the next EndFrame.
  const Rendered* Get(const std::string& text, int pixelSize, SDL_Color color, Align align = Align::Left);
  // Call once a frame: frees what has not been drawn lately.
  void EndFrame();
  size_t size() const { return texts_.size(); }

 private:
  using Key = std::tuple<std::string, int, uint32_t, int>;
  struct Entry {
    Rendered rendered;
    uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool fontFailed_ = false;
  uint64_t frame_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> texts_;
};

}  // namespace app
