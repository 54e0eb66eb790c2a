/*
 * Checks textures as grids of pixels, with bounds, pending changes and blended sampling, and
 * materials as sets of named values. Pixel writes can be read back at once but count as unapplied
 * until Apply is called. A copied material keeps its own values, while the textures it names are
 * held by pointer. These tests need no running application.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;
using engine::render::FilterMode;
using engine::render::Material;
using engine::render::Texture;

TEST(TextureTest, PixelsAreHeldByPositionAndAppliedOnRequest) {
  // The sides differ so that swapped coordinates show: (2, 1) is the last pixel, while (1, 2)
  // would lie outside.
  Texture texture(3, 2);
  EXPECT_EQ(texture.GetPixel(2, 1), Color::clear());
  EXPECT_FALSE(texture.hasUnappliedPixels());
  texture.SetPixel(2, 0, Color::white());
  texture.SetPixel(0, 1, Color::red());
  EXPECT_EQ(texture.GetPixel(2, 0), Color::white());
  EXPECT_EQ(texture.GetPixel(0, 1), Color::red());
  EXPECT_EQ(texture.GetPixel(0, 0), Color::clear()) << "x and y are not swapped";
  EXPECT_EQ(texture.GetPixel(1, 1), Color::clear());
  EXPECT_TRUE(texture.hasUnappliedPixels());
  texture.Apply();
  EXPECT_FALSE(texture.hasUnappliedPixels());
  // Apply brings the applied version level with the current one; a later SetPixel moves them apart
  // again.
  EXPECT_EQ(texture.appliedVersion(), texture.version());
  texture.SetPixel(1, 1, Color::black());
  EXPECT_TRUE(texture.hasUnappliedPixels()) << "a pixel after Apply waits for the next one";
}

TEST(TextureTest, OutsideThePictureIsRefused) {
  Texture texture(4, 2);
  // Valid positions are x from 0 to 3 and y from 0 to 1. The cases step just past each of the four
  // sides, then past two at once.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 2}, {4, 2}}) {
    EXPECT_THROW(texture.SetPixel(x, y, Color::white()), ArgumentError) << x << ", " << y;
    EXPECT_THROW((void)texture.GetPixel(x, y), ArgumentError) << x << ", " << y;
  }
  EXPECT_FALSE(texture.hasUnappliedPixels()) << "a refused pixel changes nothing";
  EXPECT_THROW(Texture(-1, 3), ArgumentError);
  // A texture without pixels may be created, but no position in it is valid, not even (0, 0).
  Texture empty(0, 0);
  EXPECT_THROW(empty.SetPixel(0, 0, Color::white()), ArgumentError);
}

TEST(TextureTest, FilterModeIsStateThatDefaultsToBilinear) {
  Texture texture(1, 1);
  EXPECT_EQ(texture.filterMode, FilterMode::Bilinear);
  texture.filterMode = FilterMode::Point;
  EXPECT_EQ(texture.filterMode, FilterMode::Point);
}

TEST(RenderMaterialTest, TexturesAreHeldByPropertyName) {
  Texture mask(2, 2), other(1, 1);
  Material material("map");
  EXPECT_EQ(material.GetTexture("_CoordTex"), nullptr);
  material.SetTexture("_CoordTex", &mask);
  material.SetTexture("_MainTex", &other);
  EXPECT_EQ(material.GetTexture("_CoordTex"), &mask);
  EXPECT_EQ(material.GetTexture("_MainTex"), &other);
  EXPECT_EQ(material.GetTexture("_coordtex"), nullptr) << "names are exact";
  material.SetTexture("_CoordTex", &other);
  EXPECT_EQ(material.GetTexture("_CoordTex"), &other) << "a second texture replaces the first";
  // Setting null removes the entry, so HasTexture turns false instead of finding a null texture.
  // The other property is untouched.
  material.SetTexture("_CoordTex", nullptr);
  EXPECT_FALSE(material.HasTexture("_CoordTex"));
  EXPECT_TRUE(material.HasTexture("_MainTex"));
}

TEST(TextureTest, BilinearSamplingBlendsPixelCentresAndClampsAtTheEdges) {
  // Alpha 0 on the left column, 1 on the right one.
  Texture texture(2, 2);
  // Only the right column is written; the left one keeps the clear colour a new texture starts
  // with.
  for (int y = 0; y < 2; ++y) texture.SetPixel(1, y, Color(1, 1, 1, 1));
  struct Case {
    float u, v, alpha;
  } cases[] = {
      {0.25f, 0.5f, 0},    // the left centre
      {0.75f, 0.5f, 1},    // the right centre
      {0.5f, 0.5f, 0.5f},  // half-way between them
      {0.375f, 0.9f, 0.25f},
      {0, 0, 0},  // past the outer centres: the edge pixel
      {1, 1, 1},
      {-3, 0.5f, 0},  // outside the picture: clamped
      {7, 0.5f, 1},
  };
  // With two columns the centres lie at u = 0.25 and 0.75. For u = 0.375 the distance past the
  // left centre is 0.375 * 2 - 0.5 = 0.25 of a pixel, which gives alpha 0.25. Both rows are equal,
  // so v has no effect on the result.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(texture.GetPixelBilinear(c.u, c.v).a, c.alpha) << c.u << ", " << c.v;
  // There is no edge pixel to clamp to, so sampling gives clear instead of throwing as GetPixel
  // does outside the picture.
  EXPECT_EQ(Texture(0, 0).GetPixelBilinear(0.5f, 0.5f), Color::clear());
}

TEST(RenderMaterialTest, ValuesOfEachKindAndCopiesAreSeparateInstances) {
  Texture mask(1, 1);
  Material shared("overlay");
  shared.SetTexture("_MaskTex", &mask);
  shared.SetVector("_ScreenPos", {1, 2, 0, 0});
  shared.SetColor("_OverlayColor", Color(0, 0, 0, 0.75f));
  shared.SetFloat("_Feather", 8);
  for (const char* name : {"_MaskTex", "_ScreenPos", "_OverlayColor", "_Feather"})
    EXPECT_TRUE(shared.HasProperty(name)) << name;
  EXPECT_FALSE(shared.HasProperty("_Cutoff"));
  EXPECT_EQ(shared.GetVector("_ScreenPos"), (Vector4{1, 2, 0, 0}));
  EXPECT_EQ(shared.GetColor("_OverlayColor"), Color(0, 0, 0, 0.75f));
  EXPECT_FLOAT_EQ(shared.GetFloat("_Feather"), 8);
  EXPECT_FLOAT_EQ(shared.GetFloat("_ScreenPos"), 0) << "a value of another kind reads as zero";

  // The copy starts with the same values. The writes below replace one value of three different
  // kinds, and each is then checked to be unchanged in the original.
  Material own = shared;
  own.SetVector("_ScreenPos", {5, 6, 0, 0});
  own.SetFloat("_Feather", 2);
  own.SetTexture("_MaskTex", nullptr);
  EXPECT_EQ(shared.GetVector("_ScreenPos"), (Vector4{1, 2, 0, 0})) << "the copy never writes the shared one";
  EXPECT_FLOAT_EQ(shared.GetFloat("_Feather"), 8);
  EXPECT_EQ(shared.GetTexture("_MaskTex"), &mask);
  EXPECT_FALSE(own.HasProperty("_MaskTex")) << "a cleared texture is no property";
  // A property that was not written after copying keeps the value it was copied with.
  EXPECT_EQ(own.GetColor("_OverlayColor"), Color(0, 0, 0, 0.75f));
}
