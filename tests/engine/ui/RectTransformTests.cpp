#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace uitest;

namespace {
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // on an 800x600 canvas
};

class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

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
  EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& p) { return std::string(p.param.name); });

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
  child->setSizeDelta({-20, -20});
  child->setAnchoredPosition({10, 10});
  // Right half of the panel, inset by 10 px at the left and bottom.
  ExpectRect(child->ScreenRect(), {310, 110, 180, 180});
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
  app.SetScreenSize(1000, 500);
  ExpectRect(corner->ScreenRect(), {950, 450, 50, 50});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTest, MovesThroughTheTransformApiBecomeTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeBox(canvas, {10, 10, 50, 50}, "a");
  GameObject* holder = MakeBox(canvas, {200, 200, 100, 100}, "holder");
  RT(a)->setLocalPosition({-370, -260, 0});  // canvas origin is the screen centre
  EXPECT_EQ(RT(a)->anchoredPosition(), Vector2(30, 40));
  ExpectRect(RT(a)->ScreenRect(), {30, 40, 50, 50});
  RT(a)->SetParent(RT(holder), true);
  ExpectRect(RT(a)->ScreenRect(), {30, 40, 50, 50});
  EXPECT_EQ(RT(a)->anchoredPosition(), Vector2(-170, -160));
}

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

const ScalerCase kScalers[] = {
    {"constant", CanvasScaler::ScaleMode::ConstantPixelSize, 1.5f, {}, 0, 800, 600, 1.5f},
    {"matchWidth", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 0, 1600, 600, 2},
    {"matchHeight", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 1, 1600, 600, 1},
    {"halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {800, 600}, 0.5f, 1600, 600, std::sqrt(2.0f)},
    {"bothDouble", CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, {400, 300}, 0.3f, 800, 600, 2},
    {"zeroScaleIsKeptPositive", CanvasScaler::ScaleMode::ConstantPixelSize, 0, {}, 0, 800, 600, 1e-4f},
};
}  // namespace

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

TEST_F(UiTest, ScaledCanvasScalesItsChildren) {
  app.SetScreenSize(1600, 1200);
  GameObject* canvasGo = CreateUIObject("canvas");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  canvasGo->AddComponent<Canvas>();
  RectTransform* box = RT(MakeBox(canvasGo, {10, 20, 100, 50}, "box"));
  ExpectRect(box->ScreenRect(), {20, 40, 200, 100});
}
