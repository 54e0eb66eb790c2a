#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;
using engine::render::FilterMode;
using engine::render::Material;
using engine::render::Texture;

TEST(TextureTest, PixelsAreHeldByPositionAndAppliedOnRequest) {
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
  EXPECT_EQ(texture.appliedVersion(), texture.version());
  texture.SetPixel(1, 1, Color::black());
  EXPECT_TRUE(texture.hasUnappliedPixels()) << "a pixel after Apply waits for the next one";
}

TEST(TextureTest, OutsideThePictureIsRefused) {
  Texture texture(4, 2);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 2}, {4, 2}}) {
    EXPECT_THROW(texture.SetPixel(x, y, Color::white()), ArgumentError) << x << ", " << y;
    EXPECT_THROW((void)texture.GetPixel(x, y), ArgumentError) << x << ", " << y;
  }
  EXPECT_FALSE(texture.hasUnappliedPixels()) << "a refused pixel changes nothing";
  EXPECT_THROW(Texture(-1, 3), ArgumentError);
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
  material.SetTexture("_CoordTex", nullptr);
  EXPECT_FALSE(material.HasTexture("_CoordTex"));
  EXPECT_TRUE(material.HasTexture("_MainTex"));
}
