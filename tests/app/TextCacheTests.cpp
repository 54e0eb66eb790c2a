// Rendered texts are kept while drawn and freed once they stop being drawn,
// so changing counters do not pile up textures.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "app/TextCache.h"
#include "engine/core/Console.h"

using app::TextCache;

namespace {

// Draws texts through a TextCache on a software renderer over a small surface, so no window is
// needed. Texture pointers serve as the sign of reuse: the same pointer means the cached picture
// was kept. EndFrame marks the frames by which the cache tells drawn texts from abandoned ones.
class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  // Runs even when SetUp stopped at a failed assertion, hence the null checks. The renderer draws
  // into the surface, so it goes first.
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

const SDL_Color kWhite{255, 255, 255, 255};

}  // namespace

TEST_F(TextCacheTest, KeepsWhatIsDrawnAndFreesWhatStopped) {
  TextCache cache(renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const TextCache::Rendered* gold = cache.Get("Gold", 16, kWhite);
  ASSERT_NE(gold, nullptr);
  EXPECT_GT(gold->width, 0);
  SDL_Texture* goldTexture = gold->texture;
  EXPECT_EQ(cache.Get("Gold", 16, {255, 255, 255, 128})->texture, goldTexture) << "alpha is applied when drawn";
  EXPECT_NE(cache.Get("Gold", 16, {255, 0, 0, 255})->texture, goldTexture);
  EXPECT_NE(cache.Get("Gold", 18, kWhite)->texture, goldTexture);
  const TextCache::Rendered* twoLines = cache.Get("Gold\n1200", 16, kWhite);
  EXPECT_GT(twoLines->height, gold->height) << "a new line starts a second row";
  EXPECT_EQ(cache.Get("", 16, kWhite), nullptr);
  // The four are white at 16, red at 16, white at 18 and the two-line text; the half-transparent
  // white shares the first, and the empty text adds nothing.
  EXPECT_EQ(cache.size(), 4u);

  // "Gold" goes on being drawn; the timer text changes every frame.
  for (int frame = 0; frame < 400; ++frame) {
    ASSERT_NE(cache.Get("Gold", 16, kWhite), nullptr);
    cache.Get("00:" + std::to_string(frame), 16, kWhite);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Get("Gold", 16, kWhite)->texture, goldTexture);
  // Without freeing, the 400 timer texts alone would exceed this.
  EXPECT_LT(cache.size(), 250u);
}

TEST_F(TextCacheTest, AMissingFontIsReportedOnceAndDrawsNothing) {
  // Capturing starts before the cache is built, so an error logged while constructing it would
  // count too.
  engine::ConsoleCapture console;
  TextCache cache(renderer, "/nonexistent/font.ttf");
  EXPECT_EQ(cache.Get("Gold", 16, kWhite), nullptr);
  EXPECT_EQ(cache.Get("Gems", 20, kWhite), nullptr);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
}
