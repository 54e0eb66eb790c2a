/*
 * Drives a horizontal scroll view and its linked bar with simulated mouse input and direct
 * setters, then checks where the content lies, what the bar reads, and what is drawn or hit. The
 * content's x runs from 0 at the left edge to -400 at the right one, which the bar shows as 0 to
 * 1. The link works both ways: a drag moves the bar, and a value set on the bar moves the content.
 * Positions carry over between the steps of one test, so the order of the drags matters.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace uitest;

namespace {

// A 200x100 viewport at (100, 100) onto a 600-wide content (400 to scroll),
// holding items at content x 0, 150 and 500, and a bar under it.
class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = MakeBox(canvas, {100, 100, 200, 100}, "Viewport");
    viewport->AddComponent<RectMask>();
    GameObject* content = MakeBox(viewport, {0, 0, 600, 100}, "Content", false);
    for (float x : {0.0f, 150.0f, 500.0f}) items.push_back(MakeBox(content, {x, 0, 100, 100}, "Item"));
    GameObject* barObject = MakeBox(canvas, {100, 50, 200, 20}, "Bar");
    bar = barObject->AddComponent<Scrollbar>();
    bar->handleRect = RT(MakeBox(barObject, {0, 0, 10, 20}, "Handle"));
    scroll = viewport->AddComponent<ScrollRect>();
    scroll->viewport = RT(viewport);
    scroll->content = RT(content);
    scroll->SetHorizontalScrollbar(bar);
    // The subscription is held by the fixture for the length of the test, so values records the
    // bar's changes in order. A test that counts them clears values first.
    listeners.push_back(bar->onValueChanged.Add([this](float v) { values.push_back(v); }));
    app.Step();
  }
  float ContentX() const { return scroll->content->anchoredPosition().x; }
  // The item's draw entry; null when it is not drawn.
  const UIDrawItem* Drawn(size_t item) {
    // The returned pointer points into this list, which is why the list is a member and not a
    // local. The next call replaces it, so a pointer from an earlier call must not be used after
    // that.
    drawList = CollectDrawList();
    for (const UIDrawItem& d : drawList)
      if (d.graphic && d.graphic->gameObject() == items[item]) return &d;
    return nullptr;
  }
  bool Hits(Vector2 p, GameObject* go) {
    // The whole raycast result is searched, so an object lying under another one still counts as
    // hit.
    for (const RaycastResult& r : EventSystem::current().RaycastAll(p))
      if (r.gameObject == go) return true;
    return false;
  }

  std::vector<GameObject*> items;
  Scrollbar* bar = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<float> values;
  std::vector<UIDrawItem> drawList;
};

}  // namespace

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsBoundsAndTheBarFollows) {
  EXPECT_FLOAT_EQ(bar->size(), 200.0f / 600.0f);
  Press({250, 150});
  MouseTo({200, 150});
  MouseTo({150, 150});
  Release({150, 150});
  // The pointer went 100 px left, out of 400 that can scroll: x is -100 and the bar reads 100 /
  // 400 = 0.25.
  EXPECT_FLOAT_EQ(ContentX(), -100);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 0.25f);

  // Far past either end: the content stops at its edge.
  Press({290, 150});
  MouseTo({-500, 150});
  MouseTo({-900, 150});
  Release({-900, 150});
  EXPECT_FLOAT_EQ(ContentX(), -400);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  Press({110, 150});
  MouseTo({700, 150});
  MouseTo({790, 150});
  Release({790, 150});
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(ScrollViewTest, SettingTheBarMovesTheContentAndRaisesTheChangeOnce) {
  struct Case {
    float set, value, x;
  };
  // Values outside 0 to 1 are clamped and NaN becomes 0. The rows share one bar, so each starts
  // where the last one ended: 2 goes from 0.5 to 1 and raises one change, while NaN finds the bar
  // already at 0 and raises none.
  const Case cases[] = {{0.5f, 0.5f, -200}, {2, 1, -400}, {-1, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    values.clear();
    const float before = bar->value();
    bar->setValue(c.set);
    EXPECT_FLOAT_EQ(bar->value(), c.value);
    EXPECT_FLOAT_EQ(ContentX(), c.x);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.value);
    EXPECT_EQ(values.size(), before == c.value ? 0u : 1u);
  }
}

TEST_F(ScrollViewTest, TheViewportClipsDrawingAndHits) {
  ASSERT_NE(Drawn(0), nullptr);
  EXPECT_TRUE(Drawn(0)->clipped);
  ExpectRect(Drawn(0)->clipRect, {100, 100, 200, 100});
  ASSERT_NE(Drawn(1), nullptr);  // half inside: drawn, cut at the edge
  EXPECT_EQ(Drawn(2), nullptr);  // wholly outside
  // Item 1 covers screen x 250 to 350 and the viewport ends at 300, so 280 hits it and 320 does
  // not.
  EXPECT_TRUE(Hits({280, 150}, items[1]));
  EXPECT_FALSE(Hits({320, 150}, items[1]));  // its part outside the viewport
  EXPECT_FALSE(Hits({650, 150}, items[2]));

  // At value 1 the content is shifted by -400: item 2 now covers screen x 200 to 300, and item 0
  // has gone left of the viewport.
  bar->setValue(1);
  app.Step();
  EXPECT_EQ(Drawn(0), nullptr);
  ASSERT_NE(Drawn(2), nullptr);
  EXPECT_TRUE(Hits({250, 150}, items[2]));
  // The bar itself lies outside every mask.
  ASSERT_FALSE(CollectDrawList().empty());
}

TEST_F(ScrollViewTest, ElasticityPullsPastAnEdgeAndSpringsBack) {
  scroll->elasticity = 0.1f;
  // 150 px past the left edge (the content rests at x 0).
  Press({150, 150});
  MouseTo({200, 150});
  MouseTo({250, 150});
  MouseTo({300, 150});
  const float pulled = ContentX();
  EXPECT_GT(pulled, 0) << "past the edge";
  EXPECT_LT(pulled, 150) << "by less than the pointer went";
  MouseTo({400, 150});
  EXPECT_GT(ContentX(), pulled);
  EXPECT_LT(ContentX() - pulled, 100) << "the further, the less";
  Release({400, 150});
  app.Step(0.05f);
  EXPECT_GT(ContentX(), 0);
  EXPECT_LT(ContentX(), pulled);
  // Ten frames of 0.05 s give the spring half a second more, after which the content must be at
  // exactly 0, not merely near it.
  for (int i = 0; i < 10; ++i) app.Step(0.05f);
  EXPECT_FLOAT_EQ(ContentX(), 0) << "back at its edge well within half a second";
  EXPECT_FLOAT_EQ(bar->value(), 0);

  // Held at 0 while pulled: back at once on release.
  Press({150, 150});
  MouseTo({250, 150});
  scroll->elasticity = 0;
  Release({250, 150});
  app.Step(0.05f);
  EXPECT_FLOAT_EQ(ContentX(), 0);

  Press({150, 150});
  MouseTo({300, 150});
  EXPECT_FLOAT_EQ(ContentX(), 0) << "without elasticity the edge holds";
  Release({300, 150});

  scroll->elasticity = 0.1f;
  scroll->content->setAnchoredPosition({40, 0});
  app.StepFrames(5);
  EXPECT_FLOAT_EQ(ContentX(), 40) << "a place set by code is no pull: it stays";
}

TEST_F(ScrollViewTest, DirectionFlagsDecideWhichWayADragMoves) {
  // A content taller than its viewport, 100 to scroll up and down.
  scroll->content->setSizeDelta({600, 200});
  struct Case {
    bool horizontal, vertical;
    Vector2 expected;
  } cases[] = {
      {true, false, {-50, 0}},
      {false, true, {0, 30}},
      {true, true, {-50, 30}},
      {false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    // Each row starts from the same place, so the expected position is the pointer's travel of
    // (-50, 30) with the locked axes left at 0.
    scroll->content->setAnchoredPosition({0, 0});
    scroll->horizontal = c.horizontal;
    scroll->vertical = c.vertical;
    Press({250, 150});
    MouseTo({225, 165});
    MouseTo({200, 180});
    Release({200, 180});
    EXPECT_EQ(scroll->content->anchoredPosition(), c.expected) << c.horizontal << c.vertical;
  }
  // The last row left both directions off, so only the vertical one is on here. The pointer goes
  // up 250 px, but 200 of content in a 100 high viewport leaves 100 to scroll.
  scroll->content->setAnchoredPosition({0, 0});
  scroll->vertical = true;
  Press({250, 150});
  MouseTo({250, 400});
  Release({250, 400});
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 100) << "the vertical edge holds too";
}
