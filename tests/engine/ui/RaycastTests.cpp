/*
 * Looks at which UI objects lie under a screen point and in what order, front to back. Most tests
 * build overlapping boxes and compare the names from RaycastAll; others ask the event system
 * whether a pointer is over the UI, or click through to a button. Changes to canvases, groups and
 * graphics are made between two queries of the same point, so a difference comes from that one
 * change. The queries of RaycastAll need no frame, while pointer questions depend on input that a
 * frame has handled.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
// Front-most first, in the order RaycastAll gives; comparing whole lists also catches an object
// that should not be there.
std::vector<std::string> Names(Vector2 p) {
  std::vector<std::string> out;
  for (const RaycastResult& r : EventSystem::current().RaycastAll(p)) out.push_back(r.gameObject->name());
  return out;
}
using NameList = std::vector<std::string>;
}  // namespace

// The boxes overlap from 50 to 100, so (60, 60) hits both and the later sibling b wins until a is
// moved last. A child lies in front of its parent, which is why aChild comes before a.
TEST_F(UiTest, RaycastTopMostFirstBySiblingAndChildOrder) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = MakeBox(canvas, {0, 0, 100, 100}, "a");
  MakeBox(canvas, {50, 50, 100, 100}, "b");
  MakeBox(a, {10, 10, 20, 20}, "aChild");
  EXPECT_EQ(Names({60, 60}), (NameList{"b", "a"}));
  EXPECT_EQ(Names({15, 15}), (NameList{"aChild", "a"}));
  RT(a)->SetAsLastSibling();
  EXPECT_EQ(Names({60, 60}), (NameList{"a", "b"}));
  EXPECT_TRUE(Names({300, 300}).empty());
  // Edges belong to the rect.
  EXPECT_EQ(Names({150, 150}), (NameList{"b"}));
}

// The higher sortingOrder comes first, whatever the creation order. Between equal orders the later
// canvas is in front, so lowLater beats low both times.
TEST_F(UiTest, RaycastOrdersCanvasesBySortingOrderThenSceneOrder) {
  GameObject* high = MakeCanvas(5, "high");
  GameObject* low = MakeCanvas(0, "low");
  GameObject* lowLater = MakeCanvas(0, "lowLater");
  MakeBox(high, {0, 0, 100, 100}, "onHigh");
  MakeBox(low, {0, 0, 100, 100}, "onLow");
  MakeBox(lowLater, {0, 0, 100, 100}, "onLowLater");
  EXPECT_EQ(Names({50, 50}), (NameList{"onHigh", "onLowLater", "onLow"}));
  high->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Names({50, 50}), (NameList{"onLowLater", "onLow", "onHigh"}));
}

// The boxes all cover the same square, so whatever is left out was skipped for its own state and
// not for its place. A box without a graphic takes no hits, while Text counts as one just as Image
// does.
TEST_F(UiTest, RaycastSkipsWhatCannotTakeHits) {
  GameObject* canvas = MakeCanvas();
  MakeBox(canvas, {0, 0, 100, 100}, "base");
  GameObject* offTarget = MakeBox(canvas, {0, 0, 100, 100}, "offTarget");
  offTarget->GetComponent<Image>()->raycastTarget = false;
  GameObject* inactive = MakeBox(canvas, {0, 0, 100, 100}, "inactive");
  inactive->SetActive(false);
  GameObject* disabled = MakeBox(canvas, {0, 0, 100, 100}, "disabled");
  disabled->GetComponent<Image>()->setEnabled(false);
  GameObject* noImage = MakeBox(canvas, {0, 0, 100, 100}, "noImage", false);
  (void)noImage;
  GameObject* text = MakeBox(canvas, {0, 0, 100, 100}, "text", false);
  text->AddComponent<Text>()->text = "hi";
  EXPECT_EQ(Names({50, 50}), (NameList{"text", "base"}));
}

// A group that lets rays through does so for its whole subtree: island drops out too, though its
// own group still blocks. With ignoreParentGroups only island comes back, since inner still
// answers to the panel's group. A disabled group has no effect.
TEST_F(UiTest, CanvasGroupsBlockingRaycastsCombineDownTheTree) {
  GameObject* canvas = MakeCanvas();
  MakeBox(canvas, {0, 0, 100, 100}, "base");
  GameObject* panel = MakeBox(canvas, {0, 0, 100, 100}, "panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* inner = MakeBox(panel, {0, 0, 100, 100}, "inner");
  GameObject* island = MakeBox(inner, {0, 0, 50, 50}, "island");
  auto* islandGroup = island->AddComponent<CanvasGroup>();
  EXPECT_EQ(Names({10, 10}), (NameList{"island", "inner", "panel", "base"}));

  group->blocksRaycasts = false;
  EXPECT_EQ(Names({10, 10}), (NameList{"base"}));
  islandGroup->ignoreParentGroups = true;
  EXPECT_EQ(Names({10, 10}), (NameList{"island", "base"}));
  group->setEnabled(false);
  EXPECT_EQ(Names({10, 10}), (NameList{"island", "inner", "panel", "base"}));
}

// Overlays that follow world objects: a canvas below a plain object is a root,
// takes the groups above it, and goes with an object above it being destroyed.
TEST_F(UiTest, ACanvasBelowAPlainObjectIsARootWithTheGroupsAboveIt) {
  GameObject* holder = GameObject::Create("holder");
  // Away from the origin on purpose: if the overlay moved along with its holder, the box would
  // start at (300, 200) and miss the point (50, 50).
  holder->transform()->setPosition({300, 200, 0});
  GameObject* overlay = CreateUIObject("overlay", holder->transform());
  overlay->AddComponent<Canvas>();
  MakeBox(overlay, {0, 0, 100, 100}, "onOverlay");
  EXPECT_EQ(Names({50, 50}), (NameList{"onOverlay"}));

  auto* group = holder->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_TRUE(Names({50, 50}).empty());
  // Blocking again, so that the empty result after Destroy can only come from the destruction. No
  // frame runs between Destroy and the query.
  group->blocksRaycasts = true;

  GameObject::Destroy(holder);
  EXPECT_TRUE(Names({50, 50}).empty());
}

// The Image on the nested object belongs to the canvas on that same object, so disabling the
// canvas hides both nested and inNested, although the outer canvas is still on.
TEST_F(UiTest, DisabledCanvasHidesItsContent) {
  GameObject* canvas = MakeCanvas();
  GameObject* nested = MakeBox(canvas, {0, 0, 100, 100}, "nested");
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  MakeBox(nested, {0, 0, 10, 10}, "inNested");
  EXPECT_EQ(Names({5, 5}), (NameList{"inNested", "nested"}));
  nestedCanvas->setEnabled(false);
  EXPECT_TRUE(Names({5, 5}).empty());
  canvas->GetComponent<Canvas>()->setEnabled(false);
  nestedCanvas->setEnabled(true);
  // Now the nested canvas is a root of its own: its rect covers the screen.
  EXPECT_EQ(Names({5, 5}), (NameList{"inNested", "nested"}));
  EXPECT_EQ(Names({700, 500}), (NameList{"nested"}));
}

// The square's centre is (400, 300) and its half diagonal is 50 * 1.414, about 70.7. A point 65
// straight up is therefore inside, while (45, 45) from the centre is outside, as 45 + 45 = 90 is
// more than 70.7.
TEST_F(UiTest, RotatedRectIsHitInsideItsQuadOnly) {
  GameObject* canvas = MakeCanvas();
  GameObject* diamond = CreateUIObject("diamond", canvas->transform());
  diamond->AddComponent<Image>();
  RT(diamond)->setSizeDelta({100, 100});
  RT(diamond)->setLocalEulerAngles({0, 0, 45});
  EXPECT_EQ(Names({400, 300}), (NameList{"diamond"}));
  EXPECT_EQ(Names({400, 365}), (NameList{"diamond"}));
  // Inside the square's bounds, outside the turned square.
  EXPECT_TRUE(Names({445, 345}).empty());
}

// Without an argument the question is about the mouse, as with id -1; other ids are fingers. A
// finger that was never down, or has been lifted, is over nothing, even where its last position
// was on the box.
TEST_F(UiTest, PointerOverUiForMouseAndFingers) {
  GameObject* canvas = MakeCanvas();
  MakeBox(canvas, {0, 0, 100, 100}, "box");
  auto& es = EventSystem::current();
  app.Step();
  EXPECT_FALSE(es.IsPointerOverGameObject()) << "no mouse yet, though (0,0) is on the box";
  MouseTo({50, 50});
  EXPECT_TRUE(es.IsPointerOverGameObject());
  EXPECT_TRUE(es.IsPointerOverGameObject(-1));
  MouseTo({500, 500});
  EXPECT_FALSE(es.IsPointerOverGameObject());

  InputFeed::TouchBegin(2, {20, 20});
  InputFeed::TouchBegin(4, {300, 300});
  app.Step();
  EXPECT_TRUE(es.IsPointerOverGameObject(2));
  EXPECT_FALSE(es.IsPointerOverGameObject(4));
  EXPECT_FALSE(es.IsPointerOverGameObject(7));
  InputFeed::TouchEnd(2, {20, 20});
  app.StepFrames(2);
  EXPECT_FALSE(es.IsPointerOverGameObject(2));
}

namespace {
// Lets the pointer through its graphic left of x.
struct PassLeftOf : MonoBehaviour, ICanvasRaycastFilter {
  float x;
  // Counts the calls, so a test can tell a filter that said no from one that was not asked.
  int asked = 0;
  explicit PassLeftOf(float x_) : x(x_) {}
  bool IsRaycastLocationValid(Vector2 p, const Camera*) override {
    ++asked;
    // True keeps the hit, so a point exactly on the line belongs to the graphic.
    return p.x >= x;
  }
};
}  // namespace

// The filter only decides for its own graphic. At (50, 50) the button beneath gets the hit; at
// (150, 50) the cover comes first and, having no handler, swallows the click.
TEST_F(UiTest, RaycastFilterLetsThePointerThroughToWhatLiesBeneath) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0;
  auto* below = MakeBox(canvas, {0, 0, 200, 200}, "below")->AddComponent<Button>();
  listeners.push_back(below->onClick.Add([&] { ++clicks; }));
  GameObject* cover = MakeBox(canvas, {0, 0, 400, 400}, "cover");
  auto* filter = cover->AddComponent<PassLeftOf>(100.0f);

  EXPECT_EQ(Names({50, 50}), (NameList{"below"})) << "the filter lets the point through";
  EXPECT_EQ(Names({150, 50}), (NameList{"cover", "below"}));
  EXPECT_EQ(Names({300, 300}), (NameList{"cover"}));
  Click({50, 50});
  Click({150, 50});
  EXPECT_EQ(clicks, 1) << "the cover catches the click right of the filter's line";

  // Within the cover's rect but left of the line, and above the button's top edge at 200, so
  // nothing is left to hit.
  MouseTo({50, 350});
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject()) << "nothing takes the point there";
  MouseTo({150, 350});
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

  // Earlier queries have raised the counter, so it starts again from zero for the one point that
  // matters.
  filter->asked = 0;
  EXPECT_TRUE(Names({500, 500}).empty());
  EXPECT_EQ(filter->asked, 0) << "a point outside the rect is not put to the filter";
  filter->setEnabled(false);
  EXPECT_EQ(Names({50, 50}), (NameList{"cover", "below"})) << "a disabled filter has no say";
}
