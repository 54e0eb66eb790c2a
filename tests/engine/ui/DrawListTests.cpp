/*
 * Builds small canvases, collects the draw list and checks the order, rectangles, colours and
 * flags of its items. After changing a component, a test calls CollectDrawList again to see the
 * effect. Items are picked by index, so the checks lean on the canvas sorting order and, within a
 * canvas, on the order in which the boxes were made.
 */
#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

using namespace uitest;

TEST_F(UiTest, DrawListIsInDrawOrderWithGroupAlpha) {
  // The canvas with the higher order is made first, so creation order alone would put its items in
  // the wrong place.
  GameObject* top = MakeCanvas(1, "top");
  GameObject* bottom = MakeCanvas(0, "bottom");
  GameObject* faded = MakeBox(top, {0, 0, 100, 100}, "faded");
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->GetComponent<Image>()->color = Color(1, 0, 0, 0.8f);
  faded->GetComponent<Image>()->sprite = Sprite::Get("draw-list-icon");
  // A group alpha of 0 drops the box from the list, which leaves two items.
  GameObject* gone = MakeBox(top, {0, 0, 100, 100}, "gone");
  gone->AddComponent<CanvasGroup>()->alpha = 0;
  GameObject* label = MakeBox(bottom, {10, 20, 100, 30}, "label", false);
  auto* text = label->AddComponent<Text>();
  text->text = "Gold";
  text->fontSize = 20;

  auto items = CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Text);
  EXPECT_EQ(items[0].text, "Gold");
  ExpectRect(items[0].screenRect, {10, 20, 100, 30});
  EXPECT_EQ(items[1].kind, UIDrawItem::Kind::Image);
  EXPECT_EQ(items[1].spriteName, "draw-list-icon");
  // Image alpha times group alpha: 0.8 x 0.5.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
  EXPECT_EQ(items[1].canvasSortingOrder, 1);
}

TEST_F(UiTest, DrawListScalesTextAndFitsPreservedAspect) {
  app.SetScreenSize(1600, 1200);
  GameObject* canvasGo = CreateUIObject("canvas");
  canvasGo->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  canvasGo->AddComponent<Canvas>();
  GameObject* icon = MakeBox(canvasGo, {0, 0, 200, 100}, "icon");
  auto* image = icon->GetComponent<Image>();
  image->sprite = Sprite::Get("draw-list-square");
  image->preserveAspect = true;
  image->type = Image::Type::Filled;
  // Out of range on purpose: the amount comes out as 1, and the -0.5 further down as 0.
  image->setFillAmount(2);
  auto* text = MakeBox(canvasGo, {0, 200, 100, 20}, "t", false)->AddComponent<Text>();
  text->fontSize = 12;

  auto items = CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  // A square sprite in a 2:1 rect: a square, placed at the pivot's side
  // (bottom-left here); the screen is twice the reference size.
  ExpectRect(items[0].screenRect, {0, 0, 200, 200});
  // The 200x100 rect covers 400x200 on screen and holds a square of 200. With the pivot at the
  // centre the rect spans x from -200 to 200, and the square sits in its middle, from -100 to 100.
  RT(icon)->setPivot({0.5f, 0.5f});
  items = CollectDrawList();
  ExpectRect(items[0].screenRect, {-100, -100, 200, 200});
  EXPECT_EQ(items[0].fillAmount, 1);
  EXPECT_FLOAT_EQ(items[1].fontSize, 24);
  image->setFillAmount(-0.5f);
  EXPECT_EQ(image->fillAmount(), 0);
}

// A locked button's picture swaps to the grey material and back: the draw
// list marks only the grey images, and the grey keeps the colour's brightness
// and alpha.
TEST_F(UiTest, GrayScaleMaterialMarksItsImagesAndGreysByLuminance) {
  GameObject* canvas = MakeCanvas(0, "canvas");
  auto* grey = MakeBox(canvas, {0, 0, 10, 10}, "grey")->GetComponent<Image>();
  auto* normal = MakeBox(canvas, {0, 0, 10, 10}, "normal")->GetComponent<Image>();
  auto* plain = MakeBox(canvas, {0, 0, 10, 10}, "plain")->GetComponent<Image>();
  grey->material = Material::GrayScale();
  // This image is given the default material and the plain one none at all; neither may be marked
  // grey.
  normal->material = Material::Default();

  auto items = CollectDrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].grayScale);
  EXPECT_FALSE(items[1].grayScale);
  EXPECT_FALSE(items[2].grayScale);
  grey->material = Material::Default();
  plain->material = Material::GrayScale();
  items = CollectDrawList();
  EXPECT_FALSE(items[0].grayScale);
  EXPECT_TRUE(items[2].grayScale);

  struct Case {
    Color in;
    float grey;
  };
  // The factors 0.299, 0.587 and 0.114 add up to 1, so white stays 1 and an even 0.2 stays 0.2.
  for (const Case& c : {Case{{1, 0, 0, 0.5f}, 0.299f}, Case{{0, 1, 0, 1}, 0.587f}, Case{{0, 0, 1, 1}, 0.114f},
                        Case{{1, 1, 1, 1}, 1}, Case{{0.2f, 0.2f, 0.2f, 1}, 0.2f}}) {
    const Color out = GrayScaleColor(c.in);
    EXPECT_NEAR(out.r, c.grey, 1e-5f);
    EXPECT_EQ(out.r, out.g);
    EXPECT_EQ(out.g, out.b);
    EXPECT_EQ(out.a, c.in.a);
  }
}
