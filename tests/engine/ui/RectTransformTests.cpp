/*
 * Compares the screen rects that follow from anchors, pivot, size, parent and canvas scale with
 * numbers worked out by hand. The first tests set a rect up and read it through ScreenRect or
 * rect(), which need no frame. The later ones change something a rect depends on, run a frame and
 * read the corners unsynced, so that only the frame's own update can have made them right. Tables
 * of cases drive the parameterised suites, and each case's name becomes part of its test name.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace uitest;

namespace {
// One child placed directly on the canvas: the five inputs of a RectTransform and the screen rect
// they must give.
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // on an 800x600 canvas
};

class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

// Size is the anchor span plus sizeDelta, and anchoredPosition places the pivot relative to the
// anchors. In stretchWithMargins, 800 - 20 = 780 and 600 - 40 = 560, centred with margins of 10
// and 20. In topRight the pivot corner is at (790, 590), so the rect starts at 790 - 100 = 690 and
// 590 - 50 = 540. In partialStretchPivot the anchors lie at x 200 and 600, and pivot 0 picks 200.
const PlacementCase kPlacements[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
    {"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
    {"stretchWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
    {"stretchWidthPivotBottom", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 5}, {0, 40}, {0, 305, 800, 40}},
    {"topLeftPivotAtCentre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {400, 250, 100, 50}},
    // Stretched on x only: the pivot blends the anchor point between the anchors.
    {"partialStretchPivot", {.25f, 0}, {.75f, 0}, {0, 0}, {0, 0}, {0, 10}, {200, 0, 400, 10}},
};
}  // namespace

TEST_P(RectPlacement, ScreenRectFollowsAnchorsPivotAndSize) {
  const PlacementCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = RT(CreateUIObject("child", canvas->transform()));
  rt->setAnchorMin(c.anchorMin);
  rt->setAnchorMax(c.anchorMax);
  rt->setPivot(c.pivot);
  rt->setAnchoredPosition(c.anchoredPosition);
  rt->setSizeDelta(c.sizeDelta);
  ExpectRect(rt->ScreenRect(), c.expected);
  // The size was set after the position, so this also shows that setting it leaves the position
  // alone.
  EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
}

// The names end up in test names, where GoogleTest wants letters and digits and no duplicates
// within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, RectPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& p) { return std::string(p.param.name); });

// With the pivot a quarter along x and halfway up, the rect starts at -0.25 * 100 = -25 and -0.5 *
// 40 = -20. The pivot itself is at the screen centre (400, 300), so the corners run from 375 to
// 475 and from 280 to 320.
TEST_F(UiTest, LocalRectIsRelativeToThePivot) {
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = RT(CreateUIObject("r", canvas->transform()));
  rt->setPivot({0.25f, 0.5f});
  rt->setSizeDelta({100, 40});
  EXPECT_EQ(rt->rect(), Rect(-25, -20, 100, 40));
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // bottom-left, top-left, top-right, bottom-right around the screen centre
  EXPECT_EQ(Vector2(c[0]), Vector2(375, 280));
  EXPECT_EQ(Vector2(c[1]), Vector2(375, 320));
  EXPECT_EQ(Vector2(c[2]), Vector2(475, 320));
  EXPECT_EQ(Vector2(c[3]), Vector2(475, 280));
}

TEST_F(UiTest, NestedRectsUseTheParentRect) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeBox(canvas, {100, 100, 400, 200}, "panel");
  RectTransform* child = RT(CreateUIObject("child", panel->transform()));
  child->setAnchorMin({0.5f, 0});
  child->setAnchorMax({1, 1});
  child->setPivot({0, 0});
  // The anchors span 200x200 px, so -20 leaves 180x180. The inset of 10 moves the left and bottom
  // edges in, and the same 10 remains free at the right and top.
  child->setSizeDelta({-20, -20});
  child->setAnchoredPosition({10, 10});
  // Right half of the panel, inset by 10 px at the left and bottom.
  ExpectRect(child->ScreenRect(), {310, 110, 180, 180});
  // Scaling leaves the panel's bottom-left corner in place at (100, 100) and doubles distances
  // from it: the child's offset (210, 10) becomes (420, 20) and its side 360.
  RT(panel)->setLocalScale({2, 2, 1});
  ExpectRect(child->ScreenRect(), {100 + 420, 120, 360, 360});
}

TEST_F(UiTest, AnchoredRectsFollowTheScreenSize) {
  GameObject* canvas = MakeCanvas();
  RectTransform* corner = RT(MakeBox(canvas, {0, 0, 50, 50}, "corner"));
  corner->setAnchorMin({1, 1});
  corner->setAnchorMax({1, 1});
  corner->setPivot({1, 1});
  corner->setAnchoredPosition({0, 0});
  ExpectRect(corner->ScreenRect(), {750, 550, 50, 50});
  // The corner follows with no frame in between: 1000 - 50 = 950 and 500 - 50 = 450. Its
  // anchoredPosition stays zero, as the anchor is what moved.
  app.SetScreenSize(1000, 500);
  ExpectRect(corner->ScreenRect(), {950, 450, 50, 50});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
}

// A local position counts from the canvas centre and an anchored one from the anchors, here the
// bottom-left corner: 400 - 370 = 30 and 300 - 260 = 40. Both must describe the same place,
// whichever is set.
TEST_F(UiTest, MovesThroughTheTransformApiBecomeTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeBox(canvas, {10, 10, 50, 50}, "a");
  GameObject* holder = MakeBox(canvas, {200, 200, 100, 100}, "holder");
  RT(a)->setLocalPosition({-370, -260, 0});  // canvas origin is the screen centre
  EXPECT_EQ(RT(a)->anchoredPosition(), Vector2(30, 40));
  ExpectRect(RT(a)->ScreenRect(), {30, 40, 50, 50});
  // With true the box keeps its place on the screen, so its anchored position is recounted from
  // the holder's corner: 30 - 200 = -170 and 40 - 200 = -160.
  RT(a)->SetParent(RT(holder), true);
  ExpectRect(RT(a)->ScreenRect(), {30, 40, 50, 50});
  EXPECT_EQ(RT(a)->anchoredPosition(), Vector2(-170, -160));
}

// The anchors span 400x600 and stay as they are, so the wanted size has to come from sizeDelta:
// 100 - 400 = -300 and 30 - 600 = -570.
TEST_F(UiTest, SetSizeWithCurrentAnchorsKeepsStretch) {
  GameObject* canvas = MakeCanvas();
  RectTransform* rt = RT(CreateUIObject("r", canvas->transform()));
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0.5f, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
  EXPECT_EQ(rt->sizeDelta(), Vector2(-300, -570));
  EXPECT_EQ(rt->rect().size(), Vector2(100, 30));
  EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 1));
}

namespace {
// Scaler settings and a screen size, with the canvas scale they must give. A constant scale is
// used in one mode, reference and match in the other.
struct ScalerCase {
  const char* name;
  CanvasScaler::ScaleMode mode;
  float constantScale;
  Vector2 reference;
  float match;
  int screenW, screenH;
  float expectedScale;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// With match 0 the width ratio decides, 1600 / 800 = 2, and with match 1 the height ratio, 600 /
// 600 = 1. Halfway gives the square root of 2 * 1, about 1.414, and not the plain average 1.5. In
// bothDouble the two ratios are equal, so match has no influence. A scale of 0 is raised to 1e-4,
// which keeps the division of the screen size by it finite.
const ScalerCase kScalers[] = {
    {"constant", CanvasScaler::ScaleMode::ConstantPixelSize, 1.5f, {}, 0, 800, 600, 1.5f},
    {"matchWidth", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 0, 1600, 600, 2},
    {"matchHeight", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 1, 1600, 600, 1},
    {"halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 0.5f, 1600, 600, std::sqrt(2.0f)},
    {"bothDouble", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {400, 300}, 0.3f, 800, 600, 2},
    {"zeroScaleIsKeptPositive", CanvasScaler::ScaleMode::ConstantPixelSize, 0, {}, 0, 800, 600, 1e-4f},
};
}  // namespace

// The root rect is measured in canvas units: for matchWidth it is 1600 / 2 = 800 wide and 600 / 2
// = 300 high. Multiplied by the scale it must cover the screen exactly, whatever the mode.
TEST_P(CanvasScaling, RootRectIsScreenOverScale) {
  const ScalerCase& c = GetParam();
  app.SetScreenSize(c.screenW, c.screenH);
  GameObject* canvasGo = CreateUIObject("canvas");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = c.mode;
  scaler->scaleFactor = c.constantScale;
  scaler->referenceResolution = c.reference;
  scaler->matchWidthOrHeight = c.match;
  auto* canvas = canvasGo->AddComponent<Canvas>();
  EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-5f);
  Rect root = RT(canvasGo)->rect();
  EXPECT_NEAR(root.width, static_cast<float>(c.screenW) / c.expectedScale, 0.05f);
  EXPECT_NEAR(root.height, static_cast<float>(c.screenH) / c.expectedScale, 0.05f);
  ExpectRect(RT(canvasGo)->ScreenRect(), {0, 0, static_cast<float>(c.screenW), static_cast<float>(c.screenH)});
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling, ::testing::ValuesIn(kScalers),
                         [](const auto& p) { return std::string(p.param.name); });

// The reference resolution is left at the scaler's default, which gives a scale of 2 on this
// screen. The scale applies to the box's offset as well as its size: (10, 20) becomes (20, 40).
TEST_F(UiTest, ScaledCanvasScalesItsChildren) {
  app.SetScreenSize(1600, 1200);
  GameObject* canvasGo = CreateUIObject("canvas");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  canvasGo->AddComponent<Canvas>();
  RectTransform* box = RT(MakeBox(canvasGo, {10, 20, 100, 50}, "box"));
  ExpectRect(box->ScreenRect(), {20, 40, 200, 100});
}

namespace {
// A panel pinned by its bottom-left corner below the canvas's top-left one, a
// child stretched over its right half, and a 10 px box in the child's top
// right corner: the box's place depends on every level above it.
struct Nest {
  GameObject* canvas;
  CanvasScaler* scaler;
  RectTransform* panel;
  RectTransform* child;
  RectTransform* box;
  RectTransform* other;  // a second panel, at the screen's bottom-left corner
};

// A change is a plain function pointer, so the lambdas in the table cannot capture; what they need
// comes in through app and the nest.
struct FollowCase {
  const char* name;
  void (*change)(Application& app, Nest& n);
  Rect expected;  // the box on the screen
};

class RectsFollowAfterAFrame : public UiTest, public ::testing::WithParamInterface<FollowCase> {
 protected:
  // On an 800x600 screen the panel covers x 100 to 500 and y 100 to 300, the child x 310 to 490
  // and y 110 to 290, and the box starts at (490 - 10, 290 - 10) = (480, 280). The follow cases
  // all start from these numbers.
  Nest MakeNest() {
    Nest n;
    n.canvas = CreateUIObject("canvas");
    n.scaler = n.canvas->AddComponent<CanvasScaler>();
    n.canvas->AddComponent<Canvas>();
    n.panel = RT(MakeBox(n.canvas, {100, 0, 400, 200}, "panel"));
    n.panel->setAnchorMin({0, 1});
    n.panel->setAnchorMax({0, 1});
    // Set after the anchors, since it counts from them: 500 below the top edge at 600 puts the
    // panel's bottom at y 100.
    n.panel->setAnchoredPosition({100, -500});
    n.child = RT(CreateUIObject("child", n.panel));
    n.child->setAnchorMin({0.5f, 0});
    n.child->setAnchorMax({1, 1});
    n.child->setPivot({0, 0});
    n.child->setSizeDelta({-20, -20});
    n.child->setAnchoredPosition({10, 10});
    n.box = RT(CreateUIObject("box", n.child));
    n.box->setAnchorMin({1, 1});
    n.box->setAnchorMax({1, 1});
    n.box->setPivot({1, 1});
    n.box->setSizeDelta({10, 10});
    n.box->setAnchoredPosition({0, 0});
    n.box->gameObject()->AddComponent<Image>();
    n.other = RT(MakeBox(n.canvas, {0, 0, 200, 100}, "other"));
    return n;
  }
};

// The box's screen bounds as the frame left them, without bringing them up
// to date first: what a raycast sees.
Rect AsLeft(const RectTransform& rt) {
  Vector3 c[4];
  rt.GetWorldCornersUnsynced(c);
  // Corner 0 is the bottom-left and corner 2 the top-right, so their difference is the size. That
  // holds only while the rect is not rotated.
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// With parentResized the panel reaches x 700 and y 400 and the child ends 10 short of both, so the
// box starts at (680, 380). A scale of 0.5 makes the canvas 1600x1200 units: the box is at (480,
// 880) there, which is (240, 440) on the screen. With anchorChanged the child's right edge falls
// to 310 + 80 = 390. After reparenting, the child spans x 110 to 190 and y 10 to 90 in the 200x100
// panel.
const FollowCase kFollowCases[] = {
    {"unchanged", [](Application&, Nest&) {}, {480, 280, 10, 10}},
    {"parentResized",
     [](Application&, Nest& n) {
       n.panel->setSizeDelta({600, 300});
     },
     {680, 380, 10, 10}},
    {"parentMovedThroughTheTransform",
     [](Application&, Nest& n) {
       n.panel->setLocalPosition(n.panel->localPosition() + Vector3{50, 20, 0});
     },
     {530, 300, 10, 10}},
    {"screenResized", [](Application& app, Nest&) { app.SetScreenSize(1000, 500); }, {480, 180, 10, 10}},
    {"canvasScaleChanged", [](Application&, Nest& n) { n.scaler->scaleFactor = 0.5f; }, {240, 440, 5, 5}},
    {"anchorChanged",
     [](Application&, Nest& n) {
       n.child->setAnchorMax({0.75f, 1});
     },
     {380, 280, 10, 10}},
    {"pivotChanged",
     [](Application&, Nest& n) {
       n.box->setPivot({0, 0});
     },
     {490, 290, 10, 10}},
    {"reparented", [](Application&, Nest& n) { n.child->SetParent(n.other, false); }, {180, 80, 10, 10}},
};
}  // namespace

// The check before the change makes sure that a settled frame already exists, so the new place has
// to come from noticing the change and not from a first layout.
TEST_P(RectsFollowAfterAFrame, WhatARectDependsOnChangesBetweenFrames) {
  const FollowCase& c = GetParam();
  Nest n = MakeNest();
  app.Step();
  ExpectRect(AsLeft(*n.box), {480, 280, 10, 10});
  c.change(app, n);
  app.Step();
  ExpectRect(AsLeft(*n.box), c.expected);
  // A second still frame keeps it, and asking afresh agrees.
  app.Step();
  ExpectRect(AsLeft(*n.box), c.expected);
  // Comes last because ScreenRect brings the rect up to date; asked earlier, it could hide an
  // update that the frame had missed.
  ExpectRect(n.box->ScreenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectsFollowAfterAFrame, ::testing::ValuesIn(kFollowCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A canvas below a scene object (a building's overlay) covers the screen
// wherever that object goes: its UI keeps its screen place.
TEST_F(UiTest, ACanvasUnderAMovedObjectStillCoversTheScreen) {
  struct Move {
    const char* name;
    void (*apply)(GameObject* holder, GameObject* elsewhere);
  };
  // The moves build on one another, so their order matters. Once the holder is under elsewhere,
  // moving only elsewhere shifts the canvas's ancestors without touching its direct parent.
  // SetParent gets false here, so the holder keeps its local position and really jumps to (200,
  // 100).
  const Move moves[] = {
      {"moved",
       [](GameObject* h, GameObject*) {
         h->transform()->setPosition({37, -12, 5});
       }},
      {"movedBack", [](GameObject* h, GameObject*) { h->transform()->setPosition({}); }},
      {"putUnderAnother", [](GameObject* h, GameObject* e) { h->transform()->SetParent(e->transform(), false); }},
      {"thatOneMoved",
       [](GameObject*, GameObject* e) {
         e->transform()->setPosition({-8, 3, 0});
       }},
      {"aRootAgain", [](GameObject* h, GameObject*) { h->transform()->SetParent(nullptr, false); }},
  };
  GameObject* holder = GameObject::Create("holder");
  GameObject* elsewhere = GameObject::Create("elsewhere");
  elsewhere->transform()->setPosition({200, 100, 0});
  GameObject* canvas = CreateUIObject("overlay", holder->transform());
  canvas->AddComponent<Canvas>();
  RectTransform* box = RT(MakeBox(canvas, {10, 20, 30, 40}, "box"));
  app.Step();
  ExpectRect(AsLeft(*box), {10, 20, 30, 40});
  for (const Move& m : moves) {
    // Adds the move's name to a failure message, as the same check runs for each of them.
    SCOPED_TRACE(m.name);
    m.apply(holder, elsewhere);
    app.Step();
    ExpectRect(AsLeft(*box), {10, 20, 30, 40});
  }
}
