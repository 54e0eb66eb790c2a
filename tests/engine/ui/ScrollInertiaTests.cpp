// The scroll view's content velocity, its glide after a throw, and the drag
// callbacks that reach other handlers on the scroll's object.
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

using namespace uitest;

namespace {

// Writes down the begin-drag and end-drag callbacks it gets, with whether the
// scroll view counted itself as dragged at that moment.
class DragRecorder : public MonoBehaviour, public IBeginDragHandler, public IEndDragHandler {
 public:
  ScrollRect* scroll = nullptr;
  std::vector<std::string> calls;
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const std::string& what, PointerEventData& e) {
    calls.push_back(what + (e.dragging ? " dragging" : "") + (scroll->dragging() ? " scroll" : ""));
  }
};

// A 200x100 viewport at (100, 100) onto a 5000-wide content (4800 to
// scroll), so a throw comes to rest before the far edge.
class ScrollInertiaTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas();
    viewport = MakeBox(canvas, {100, 100, 200, 100}, "Viewport");
    GameObject* content = MakeBox(viewport, {0, 0, 5000, 100}, "Content", false);
    scroll = viewport->AddComponent<ScrollRect>();
    scroll->viewport = RT(viewport);
    scroll->content = RT(content);
    app.Step();
  }
  float ContentX() const { return scroll->content->anchoredPosition().x; }
  // Drags left by `step` pixels a frame for `frames` frames, then releases.
  void Throw(float step, int frames) {
    Press({280, 150});
    for (int i = 1; i <= frames; ++i) MouseTo({280 - step * static_cast<float>(i), 150});
    Release({280 - step * static_cast<float>(frames), 150});
  }

  GameObject* viewport = nullptr;
  ScrollRect* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollInertiaTest, ADragMeasuresTheVelocityAndWithoutInertiaTheContentStopsWithThePointer) {
  ASSERT_FALSE(scroll->inertia);
  Press({280, 150});
  for (int i = 1; i <= 12; ++i) MouseTo({280 - 20.0f * static_cast<float>(i), 150});
  // 20 pixels a frame at 60 frames a second, to the left; the measure eases in.
  EXPECT_LT(scroll->velocity().x, -600);
  EXPECT_GT(scroll->velocity().x, -1200);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  Release({40, 150});
  const float released = ContentX();
  EXPECT_FLOAT_EQ(released, -240);
  app.StepFrames(30);
  EXPECT_FLOAT_EQ(ContentX(), released);
  EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollInertiaTest, AThrownContentGlidesOnSlowingDownAndComesToRest) {
  scroll->inertia = true;
  Throw(20, 12);
  float x = ContentX();
  float speed = std::abs(scroll->velocity().x);
  ASSERT_GT(speed, 600);
  // Each frame it moves on left, a little slower than the frame before.
  for (int i = 0; i < 20; ++i) {
    app.Step();
    EXPECT_LT(ContentX(), x);
    EXPECT_LT(std::abs(scroll->velocity().x), speed);
    x = ContentX();
    speed = std::abs(scroll->velocity().x);
  }
  // Within a second the speed falls to about decelerationRate of itself.
  const float before = scroll->velocity().x;
  app.StepFrames(60);
  EXPECT_NEAR(scroll->velocity().x / before, scroll->decelerationRate, 0.01);
  app.StepFor(10);
  EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
  const float rest = ContentX();
  EXPECT_GT(rest, -4800);  // at rest before the edge, not stopped by it
  app.StepFrames(10);
  EXPECT_FLOAT_EQ(ContentX(), rest);

  // A drag catches a gliding content: from its start the content follows
  // the pointer alone.
  scroll->setVelocity({-3000, 0});
  Press({280, 150});
  const float caught = ContentX();
  EXPECT_LT(caught, rest);  // a press alone is no drag yet
  MouseTo({200, 150});
  MouseTo({200, 150});
  MouseTo({200, 150});
  EXPECT_FLOAT_EQ(ContentX(), caught - 80);
}

TEST_F(ScrollInertiaTest, ASetVelocityGlidesUntilAnEdgeOrZeroStopsIt) {
  struct Case {
    const char* name;
    bool inertia;
    float setX;
    float restX;  // where the content rests (NAN: left of the start, short of the edge)
  };
  const Case cases[] = {
      {"right from the rest place: already at the edge", true, 500, 0},
      {"far left: stopped at the far edge", true, -100000, -4800},
      {"a short push", true, -300, NAN},
      {"no inertia: nothing moves", false, -3000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->SetHorizontalNormalizedPosition(0);
    scroll->inertia = c.inertia;
    scroll->setVelocity({c.setX, 40});
    EXPECT_FLOAT_EQ(scroll->velocity().x, c.setX);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);  // the view does not scroll up or down
    app.StepFor(8);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
    if (std::isnan(c.restX)) {
      EXPECT_LT(ContentX(), -100);
      EXPECT_GT(ContentX(), -300);
    } else {
      EXPECT_FLOAT_EQ(ContentX(), c.restX);
    }
  }

  // Zero stops a glide where it is, as a snapping carousel does.
  scroll->SetHorizontalNormalizedPosition(0);
  scroll->inertia = true;
  scroll->setVelocity({-2000, 0});
  app.StepFrames(5);
  const float x = ContentX();
  ASSERT_LT(x, 0);
  scroll->setVelocity({0, 0});
  app.StepFrames(5);
  EXPECT_FLOAT_EQ(ContentX(), x);
}

TEST_F(ScrollInertiaTest, BeginAndEndDragReachEveryHandlerOnTheScrollsObjectInOrder) {
  auto* recorder = viewport->AddComponent<DragRecorder>();
  recorder->scroll = scroll;
  app.Step();

  // A click without a move is no drag; a move under the threshold neither.
  Click({250, 150});
  Press({250, 150});
  MouseTo({245, 150});
  Release({245, 150});
  EXPECT_TRUE(recorder->calls.empty());

  // The recorder was added after the scroll view: it hears of the drag after
  // it, and of the end before the pointer's state is cleared.
  Press({250, 150});
  MouseTo({200, 150});
  MouseTo({150, 150});
  Release({150, 150});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin scroll", "end dragging"}));

  // A disabled handler hears nothing; the drag goes on for the scroll view.
  recorder->calls.clear();
  recorder->setEnabled(false);
  Press({250, 150});
  MouseTo({200, 150});
  Release({200, 150});
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FLOAT_EQ(ContentX(), -150);
}
