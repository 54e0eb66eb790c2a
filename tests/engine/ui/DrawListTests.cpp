#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

using namespace uitest;

TEST_F(UiTest, DrawListIsInDrawOrderWithGroupAlpha) {
  GameObject* top = MakeCanvas(1, "top");
  GameObject* bottom = MakeCanvas(0, "bottom");
  GameObject* faded = MakeBox(top, {0, 0, 100, 100}, "faded");
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  faded->GetComponent<Image>()->color = Color(1, 0, 0, 0.8f);
  faded->GetComponent<Image>()->sprite = Sprite::Get("draw-list-icon");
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
  image->setFillAmount(2);
  auto* text = MakeBox(canvasGo, {0, 200, 100, 20}, "t", false)->AddComponent<Text>();
  text->fontSize = 12;

  auto items = CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  // A square sprite in a 2:1 rect: a square, placed at the pivot's side
  // (bottom-left here); the screen is twice the reference size.
  ExpectRect(items[0].screenRect, {0, 0, 200, 200});
  RT(icon)->setPivot({0.5f, 0.5f});
  items = CollectDrawList();
  ExpectRect(items[0].screenRect, {-100, -100, 200, 200});
  EXPECT_EQ(items[0].fillAmount, 1);
  EXPECT_FLOAT_EQ(items[1].fontSize, 24);
  image->setFillAmount(-0.5f);
  EXPECT_EQ(image->fillAmount(), 0);
}
