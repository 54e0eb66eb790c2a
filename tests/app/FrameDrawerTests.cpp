// The frame as drawn, read back from a software renderer (no display
// needed): background, sprites projected through the camera with the y flip,
// UI on top with fills, texts placed by their alignment, pictures from files.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "AppFixture.h"
#include "app/FrameDrawer.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Material.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SteppedAppTest.h"

using namespace apptest;
using app::FrameDrawer;

namespace {

constexpr int kWidth = 320, kHeight = 240;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FrameDrawerTest : public SteppedAppTest {
 protected:
  FrameDrawerTest() : SteppedAppTest(kWidth, kHeight) {}
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    drawer = std::make_unique<FrameDrawer>(renderer, kFont);
  }
  void TearDown() override {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
  }

  void Draw() {
    app.Step();
    drawer->Draw({kWidth, kHeight, 1, 1});
    SDL_RenderPresent(renderer);
  }
  Rgb At(int x, int y) { return EnginePixel(surface, x, y); }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FrameDrawer> drawer;
};

}  // namespace

TEST_F(FrameDrawerTest, SpritesAreProjectedThroughTheCameraWithYUp) {
  MakeCamera();
  // 5 world units of half height on 240 px: 24 px a unit; x: 6.67 units of half width.
  MakeSprite("app-test-tower", {0, 2, 0}, 2);
  SpriteRenderer* tinted = MakeSprite("app-test-well", {-3, -2, 0}, 2);
  tinted->color = {1, 0.5f, 1, 1};
  Draw();

  EXPECT_TRUE(Near(At(2, 2), ToRgb(kBackground)));
  // The tower is above the centre: near the top of the picture, not the bottom.
  const Rgb tower = ToRgb(FrameDrawer::PlaceholderColor("app-test-tower"));
  EXPECT_TRUE(Near(At(160 - 18, 168 + 18), tower));
  EXPECT_TRUE(Near(At(160 - 18, 240 - 168 - 18), ToRgb(kBackground)));
  // The renderer's colour tints the placeholder.
  Color well = FrameDrawer::PlaceholderColor("app-test-well");
  well.g *= 0.5f;
  EXPECT_TRUE(Near(At(88 - 18, 72 - 18), ToRgb(well)));
  EXPECT_FALSE(Near(ToRgb(FrameDrawer::PlaceholderColor("app-test-tower")),
                    ToRgb(FrameDrawer::PlaceholderColor("app-test-well"))));
}

TEST_F(FrameDrawerTest, PlaceholdersAreLabelledWithTheirName) {
  MakeCamera();
  MakeSprite("app-test-house", {0, 0, 0}, 4);  // 96 px square in the middle
  Draw();
  Rgb house = ToRgb(FrameDrawer::PlaceholderColor("app-test-house"));
  int other = 0;
  for (int x = 130; x < 190; ++x)
    if (!Near(At(x, 120), house, 10)) ++other;
  EXPECT_GT(other, 5) << "the name's letters cross the middle row";
  EXPECT_TRUE(Near(At(160, 120 + 40), house)) << "away from the label the quad is plain";
}

// A name is drawn whole over its sprite, above every sprite: on the quad in
// black or white when it fits there, else in white on a dark backing that
// reaches past the quad. Backdrops (a negative order), effects and walkers go unnamed.
TEST_F(FrameDrawerTest, NamesAreWholeOverTheirSpritesAndOnlyForWhatThePlayerSees) {
  MakeCamera();
  MakeSprite("app-test-ground", {0, 0, 0}, 14)->sortingOrder = -100;
  MakeSprite("app-test-house", {-3, 0, 0}, 4);                      // 96 px square
  MakeSprite("app-test-a-long-name-on-a-pebble", {3, 2, 0}, 0.5f);  // 12 px
  MakeSprite("app-test-roof", {-3, 0.5f, 0}, 1)->sortingOrder = 5;  // over the house's name
  MakeSprite("app-test-spark", {3, -3, 0}, 2)->gameObject()->AddComponent<ParticleSystem>();
  GameObject* walker = GameObject::Create("Walker");
  walker->AddComponent<NavMeshAgent>();
  MakeSprite("app-test-walker", {-5, -3, 0}, 2)->transform()->SetParent(walker->transform(), true);
  Draw();

  std::map<std::string, FrameDrawer::DrawnText> named;
  for (const auto& t : drawer->texts()) {
    EXPECT_TRUE(t.spriteLabel) << t.text;
    named[t.text] = t;
  }
  ASSERT_EQ(named.size(), 3u);
  ASSERT_TRUE(named.count("app-test-house") && named.count("app-test-a-long-name-on-a-pebble"));

  const auto& house = named["app-test-house"];
  EXPECT_FALSE(house.backed);
  EXPECT_TRUE(house.ink.r == house.ink.g && house.ink.g == house.ink.b && (house.ink.r == 0 || house.ink.r == 255));
  EXPECT_LE(house.room.w, 97);

  const auto& pebble = named["app-test-a-long-name-on-a-pebble"];
  EXPECT_TRUE(pebble.backed);
  EXPECT_GT(pebble.box.w, 100) << "the whole name, not the pebble's 12 px of it";
  EXPECT_TRUE(pebble.room.x <= pebble.box.x && pebble.room.x + pebble.room.w >= pebble.box.x + pebble.box.w);
  // Past the pebble, at the name's first letters: the backing or the ink, not the ground.
  const Rgb ground = ToRgb(FrameDrawer::PlaceholderColor("app-test-ground"));
  int onGround = 0;
  for (int x = pebble.room.x + 1; x < pebble.room.x + 20; ++x)
    onGround += Near(PixelAt(surface, x, pebble.box.y + pebble.box.h / 2), ground, 10);
  EXPECT_EQ(onGround, 0);

  // The roof, drawn after the house, does not hide the house's name.
  const Rgb roof = ToRgb(FrameDrawer::PlaceholderColor("app-test-roof"));
  const int mid = house.box.y + house.box.h / 2;
  int ink = 0;
  for (int x = house.box.x; x < house.box.x + house.box.w; ++x)
    ink += !Near(PixelAt(surface, x, mid), roof, 10) &&
           !Near(PixelAt(surface, x, mid), ToRgb(FrameDrawer::PlaceholderColor("app-test-house")), 10);
  EXPECT_GT(ink, 5);
}

TEST_F(FrameDrawerTest, UiDrawsOverSpritesWithFills) {
  MakeCamera();
  MakeSprite("app-test-house", {0, 0, 0}, 14);  // covers the whole screen
  GameObject* canvas = MakeCanvas();
  MakeBox(canvas, kBox, "Box")->AddComponent<ui::Image>()->color = kBoxColor;

  auto* half = MakeBox(canvas, {100, 140, 100, 40}, "Half")->AddComponent<ui::Image>();
  half->color = Color::green();
  half->type = ui::Image::Type::Filled;
  half->fillMethod = ui::Image::FillMethod::Horizontal;
  half->setFillAmount(0.5f);

  auto* quarter = MakeBox(canvas, {220, 100, 80, 80}, "Quarter")->AddComponent<ui::Image>();
  quarter->color = Color::blue();
  quarter->type = ui::Image::Type::Filled;
  quarter->fillMethod = ui::Image::FillMethod::Radial360;
  quarter->setFillAmount(0.25f);  // from the bottom, clockwise: the bottom-left quarter
  Draw();

  const Rgb house = ToRgb(FrameDrawer::PlaceholderColor("app-test-house"));
  EXPECT_TRUE(Near(At(50, 36), ToRgb(kBoxColor)));
  EXPECT_TRUE(Near(At(kBox.x - 3, 36), house));
  EXPECT_TRUE(Near(At(125, 160), ToRgb(Color::green())));
  EXPECT_TRUE(Near(At(175, 160), house)) << "the fill's other half shows what is behind";
  EXPECT_TRUE(Near(At(230, 110), ToRgb(Color::blue())));
  EXPECT_TRUE(Near(At(290, 110), house)) << "bottom-right: a counter-clockwise sweep would be here";
  EXPECT_TRUE(Near(At(290, 170), house));
}

TEST_F(FrameDrawerTest, TextsSitWhereTheirAlignmentSays) {
  GameObject* canvas = MakeCanvas();
  const Rect box{20, 60, 280, 120};
  auto* text = MakeBox(canvas, box, "Label")->AddComponent<ui::Text>();
  text->text = "Gold";
  text->fontSize = 20;
  text->color = Color::white();
  // No camera: the background is black.
  auto ink = [&] {
    Draw();
    Rect r{};
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (At(x, y).r > 60) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 >= 0) r = {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    return r;
  };
  struct Case {
    ui::TextAnchor anchor;
    // Where the ink must be: thirds of the box, 0 left/bottom .. 2 right/top.
    int column, row;
  };
  const Case cases[] = {{ui::TextAnchor::UpperLeft, 0, 2},
                        {ui::TextAnchor::MiddleCenter, 1, 1},
                        {ui::TextAnchor::LowerRight, 2, 0},
                        {ui::TextAnchor::UpperRight, 2, 2},
                        {ui::TextAnchor::LowerLeft, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << static_cast<int>(c.anchor));
    text->alignment = c.anchor;
    Rect r = ink();
    ASSERT_GT(r.width, 10);
    const float third = box.width / 3, thirdH = box.height / 3;
    EXPECT_GE(r.x, box.x + third * static_cast<float>(c.column) - 1);
    EXPECT_LE(r.xMax(), box.x + third * static_cast<float>(c.column + 1) + 1);
    EXPECT_GE(r.y, box.y + thirdH * static_cast<float>(c.row) - 1);
    EXPECT_LE(r.yMax(), box.y + thirdH * static_cast<float>(c.row + 1) + 1);
  }
}

TEST_F(FrameDrawerTest, PicturesComeFromImageFilesAndAMissingOneFallsBack) {
  TempDir dir;
  const auto file = dir.path() / "green.png";
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 200, 0, 255));
  ASSERT_EQ(IMG_SavePNG(green, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(green);

  MakeCamera();
  SpriteRenderer* pictured = MakeSprite("app-test-pictured", {-3, 0, 0}, 3);
  pictured->sprite->imagePath = file.string();
  SpriteRenderer* missing = MakeSprite("app-test-missing", {3, 0, 0}, 3);
  missing->sprite->imagePath = (dir.path() / "nowhere.png").string();
  ConsoleCapture console;
  Draw();
  Draw();

  EXPECT_TRUE(Near(At(88, 120), {0, 200, 0}));
  EXPECT_TRUE(Near(At(232 - 25, 120 + 25), ToRgb(FrameDrawer::PlaceholderColor("app-test-missing"))));
  EXPECT_EQ(console.Count(LogType::Warning), 1u) << "a missing file is reported once";
  EXPECT_TRUE(console.Contains(LogType::Warning, "nowhere.png"));
  pictured->sprite->imagePath.clear();
  missing->sprite->imagePath.clear();
}

// A grey-material image is drawn in its luminance grey, its picture as well
// as its colour; the same picture elsewhere keeps its colours.
TEST_F(FrameDrawerTest, GrayScaleImagesAreDrawnInTheirLuminanceGrey) {
  TempDir dir;
  const auto file = dir.path() / "red.png";
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 200, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(red, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(red);
  Sprite* picture = Sprite::Get("app-test-grey-picture");
  picture->imagePath = file.string();

  MakeCamera();
  GameObject* canvas = MakeCanvas();
  auto* plain = MakeBox(canvas, {10, 10, 60, 60}, "Plain")->AddComponent<ui::Image>();
  plain->color = Color(0, 1, 0, 1);
  plain->material = ui::Material::GrayScale();
  auto* greyPicture = MakeBox(canvas, {100, 10, 60, 60}, "GreyPicture")->AddComponent<ui::Image>();
  greyPicture->sprite = picture;
  greyPicture->material = ui::Material::GrayScale();
  auto* colourPicture = MakeBox(canvas, {190, 10, 60, 60}, "ColourPicture")->AddComponent<ui::Image>();
  colourPicture->sprite = picture;
  colourPicture->material = ui::Material::Default();
  Draw();

  const int green = static_cast<int>(std::lround(0.587 * 255));
  EXPECT_TRUE(Near(At(40, 40), {green, green, green}));
  const int redGrey = (299 * 200) / 1000;
  EXPECT_TRUE(Near(At(130, 40), {redGrey, redGrey, redGrey}));
  EXPECT_TRUE(Near(At(220, 40), {200, 0, 0}));
  picture->imagePath.clear();
}

TEST_F(FrameDrawerTest, WorldCanvasIsDrawnInPerspectiveUnderTheScreenUi) {
  Camera* camera = MakeCamera();
  camera->orthographic = false;
  camera->fieldOfView = 60;
  const Color green{0, 1, 0, 1};
  // 8 x 4 world units at the origin, turned 60 degrees about the vertical:
  // one end swings toward the camera, the other away.
  GameObject* bar = MakeCanvas();
  bar->GetComponent<ui::Canvas>()->renderMode = ui::Canvas::RenderMode::WorldSpace;
  RT(bar)->setSizeDelta({200, 100});
  bar->transform()->setPosition({0, 0, 0});
  bar->transform()->setLocalScale({0.04f, 0.04f, 0.04f});
  bar->transform()->setEulerAngles({0, 60, 0});
  MakeBox(bar, {0, 0, 200, 100}, "Fill")->AddComponent<ui::Image>()->color = green;
  // Over it, a small screen-space box at the centre.
  MakeBox(MakeCanvas(), {150, 110, 20, 20}, "Box")->AddComponent<ui::Image>()->color = kBoxColor;
  Draw();

  EXPECT_TRUE(Near(At(160, 120), ToRgb(kBoxColor))) << "the screen's UI is on top";
  int left = kWidth, right = -1;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (Near(At(x, y), ToRgb(green))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_LT(left + 20, right) << "the bar is drawn";
  auto heightAt = [&](int x) {
    int h = 0;
    for (int y = 0; y < kHeight; ++y) h += Near(At(x, y), ToRgb(green)) ? 1 : 0;
    return h;
  };
  // About 127 px tall at the near end, 62 px at the far one: a flat
  // parallelogram would give both ends one height.
  const int a = heightAt(left + 2), b = heightAt(right - 2);
  EXPECT_GT(std::abs(a - b), 40) << a << " vs " << b;
  EXPECT_GT(std::max(a, b), 100);
  EXPECT_LT(std::min(a, b), 80);
}
