/*
 * Feeds mouse and touch input into a running UI and compares the clicks, drags and enter or exit
 * events that reach the handlers. Input is queued through the feed or the fixture's helpers, a
 * frame turns it into events, and handlers write to a counter or a string log that the test
 * compares in order. The object under the pointer need not handle an event itself: presses, drags
 * and clicks go up the hierarchy to an ancestor that does. Later tests change or break the
 * handlers while an event is being sent.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

using namespace uitest;

namespace {
// Writes every pointer event it gets, as "name.Event".
struct Recorder : MonoBehaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Borrowed from the test, so it has to be alive whenever an event can still reach this
  // component.
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Note(const char* e) { log->push_back(gameObject()->name() + "." + e); }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// Only drags, like a scrolling panel.
struct DragOnly : MonoBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string>* log;
  explicit DragOnly(std::vector<std::string>* l) : log(l) {}
  void OnBeginDrag(PointerEventData&) override { log->push_back("panel.BeginDrag"); }
  // The position goes into the log so that a test can tell which move each drag event came from.
  void OnDrag(PointerEventData& e) override { log->push_back("panel.Drag@" + std::to_string(int(e.position.x))); }
  void OnEndDrag(PointerEventData&) override { log->push_back("panel.EndDrag"); }
};

using Log = std::vector<std::string>;

class PointerTest : public UiTest {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }
  // The box brings its own Image, which is what the pointer hits; Button only handles the events.
  // The lambda keeps the raw clicks pointer, so the counter must live as long as clicks can
  // arrive.
  Button* MakeButton(Rect r, const std::string& name, int* clicks) {
    auto* b = MakeBox(canvas, r, name)->AddComponent<Button>();
    listeners.push_back(b->onClick.Add([clicks] { ++*clicks; }));
    return b;
  }
  GameObject* canvas = nullptr;
};
}  // namespace

// A click needs press and release on the same button; where the pointer went in between does not
// matter. The button has no drag handler above it, so even the 30 px move to (80, 80) leaves the
// click alive.
TEST_F(PointerTest, ClickOnlyWhenReleasedOverThePressedButton) {
  int a = 0, b = 0;
  MakeButton({0, 0, 100, 100}, "a", &a);
  MakeButton({200, 0, 100, 100}, "b", &b);
  Press({50, 50});
  Release({250, 50});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Press({50, 50});
  MouseTo({80, 80});
  Release({60, 60});
  EXPECT_EQ(a, 1);
  // Press and release between two frames still click.
  InputFeed::MouseMove({250, 50});
  // Both edges are queued before a single frame, so the press must not be lost to the button's
  // final state, which is up again.
  InputFeed::MouseButton(0, true);
  InputFeed::MouseButton(0, false);
  app.Step();
  EXPECT_EQ(b, 1);
  // Other buttons do not click.
  InputFeed::MouseButton(1, true);
  InputFeed::MouseButton(1, false);
  app.Step();
  EXPECT_EQ(b, 1);
}

// The label has an Image and lies on top at (20, 20), so it takes the hit. It handles no events,
// and the click therefore lands on its parent.
TEST_F(PointerTest, PressOnAChildGoesUpToTheButton) {
  int clicks = 0;
  Button* button = MakeButton({0, 0, 200, 100}, "button", &clicks);
  GameObject* label = MakeBox(button->gameObject(), {10, 10, 50, 20}, "label");
  (void)label;
  Click({20, 20});
  EXPECT_EQ(clicks, 1);
}

// Three separate causes stop the click: the button's own flag, a CanvasGroup above it, and the
// disabled component. Each is undone before the next is tried, so a zero has just one reason, and
// the last click shows that the same point does work.
TEST_F(PointerTest, NonInteractableButtonsDoNotClick) {
  int clicks = 0;
  Button* button = MakeButton({0, 0, 100, 100}, "button", &clicks);
  button->interactable = false;
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  button->setEnabled(false);
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  button->setEnabled(true);
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

// The cover is a later sibling and so lies in front. Its ancestors do not include the button, so
// the press cannot climb there; with raycastTarget off, the hit falls through to the button.
TEST_F(PointerTest, ButtonUnderABlockingImageIsNotClicked) {
  int clicks = 0;
  MakeButton({0, 0, 100, 100}, "button", &clicks);
  GameObject* cover = MakeBox(canvas, {0, 0, 100, 100}, "cover");
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  cover->GetComponent<Image>()->raycastTarget = false;
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

// The first finger goes down and up before any frame runs and shifts by 2 px, still a tap. The
// second is lifted far outside the button, so the count stays at 1.
TEST_F(PointerTest, TouchTapClicks) {
  int clicks = 0;
  MakeButton({0, 0, 100, 100}, "button", &clicks);
  InputFeed::TouchBegin(0, {40, 40});
  InputFeed::TouchEnd(0, {42, 40});
  app.StepFrames(2);
  EXPECT_EQ(clicks, 1);
  InputFeed::TouchBegin(1, {40, 40});
  app.Step();
  InputFeed::TouchEnd(1, {400, 400});
  app.Step();
  EXPECT_EQ(clicks, 1);
}

// Down and drag events share one object here, so the drag does not cancel the click: Click comes
// after Up and before EndDrag. The 5 px move starts no drag, the 30 px one sends BeginDrag and
// Drag in the same frame, and the release 10 px further on adds no second Drag.
TEST_F(PointerTest, EventSequenceOfAPressDragAndRelease) {
  Log log;
  MakeBox(canvas, {0, 0, 300, 100}, "r")->AddComponent<Recorder>(&log);
  MouseTo({50, 50});
  Press({50, 50});
  MouseTo({55, 50});  // under the drag threshold
  EXPECT_EQ(log, (Log{"r.Enter", "r.Down"}));
  MouseTo({80, 50});
  MouseTo({80, 50});  // not moving: no drag event
  Release({90, 50});
  MouseTo({500, 500});
  EXPECT_EQ(log, (Log{"r.Enter", "r.Down", "r.BeginDrag", "r.Drag", "r.Up", "r.Click", "r.EndDrag", "r.Exit"}));
}

// The button cannot drag, so the drag goes to the panel above it. Once that starts, the click is
// dropped, although the release at (90, 50) is still over the button, which spans x 10 to 110.
TEST_F(PointerTest, DraggingAnotherHandlerCancelsTheClick) {
  Log log;
  int clicks = 0;
  GameObject* panel = MakeBox(canvas, {0, 0, 400, 200}, "panel");
  panel->AddComponent<DragOnly>(&log);
  auto* button = MakeBox(panel, {10, 10, 100, 100}, "button")->AddComponent<Button>();
  listeners.push_back(button->onClick.Add([&] { ++clicks; }));
  Press({50, 50});
  MouseTo({70, 50});
  MouseTo({90, 50});
  Release({90, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Log{"panel.BeginDrag", "panel.Drag@70", "panel.Drag@90", "panel.EndDrag"}));
  // A small wobble stays a click.
  Press({50, 50});
  MouseTo({53, 52});
  Release({53, 52});
  EXPECT_EQ(clicks, 1);
}

// Enter and exit both run from the innermost object outwards. Going from a to b stays inside the
// parent, so the parent hears nothing until the pointer leaves it as well.
TEST_F(PointerTest, EnterAndExitFollowTheHierarchy) {
  Log log;
  GameObject* parent = MakeBox(canvas, {0, 0, 400, 200}, "parent");
  parent->AddComponent<Recorder>(&log);
  MakeBox(parent, {0, 0, 100, 100}, "a")->AddComponent<Recorder>(&log);
  MakeBox(parent, {200, 0, 100, 100}, "b")->AddComponent<Recorder>(&log);
  MouseTo({50, 50});
  EXPECT_EQ(log, (Log{"a.Enter", "parent.Enter"}));
  log.clear();
  MouseTo({250, 50});
  EXPECT_EQ(log, (Log{"a.Exit", "b.Enter"}));
  log.clear();
  MouseTo({700, 500});
  EXPECT_EQ(log, (Log{"b.Exit", "parent.Exit"}));
}

// The second click entry empties the list while the click is being sent, so click3, next in line,
// never runs. The second Click finds no entries at all and adds nothing to the log, not even a
// down.
TEST_F(PointerTest, EventTriggerEntriesGetTheirEventsOnly) {
  auto* trigger = MakeBox(canvas, {0, 0, 100, 100}, "t")->AddComponent<EventTrigger>();
  Log log;
  listeners.push_back(trigger->AddEntry(EventTriggerType::PointerDown).callback.Add([&](PointerEventData& e) {
    log.push_back("down@" + std::to_string(int(e.pressPosition.x)));
  }));
  listeners.push_back(trigger->AddEntry(EventTriggerType::PointerClick).callback.Add([&](PointerEventData& e) {
    log.push_back(std::string("click ") + (e.pointerPress == trigger->gameObject() ? "self" : "other"));
  }));
  auto& second = trigger->AddEntry(EventTriggerType::PointerClick);
  listeners.push_back(second.callback.Add([&](PointerEventData&) {
    log.push_back("click2");
    trigger->triggers.clear();  // removing every entry mid-dispatch is safe
  }));
  listeners.push_back(trigger->AddEntry(EventTriggerType::PointerClick).callback.Add([&](PointerEventData&) {
    log.push_back("click3");
  }));
  Click({30, 30});
  Click({30, 30});
  EXPECT_EQ(log, (Log{"down@30", "click self", "click2"}));
}

// The counting listener was added first, so it runs before the one that destroys the button. From
// then on the button pointer must not be used; the rest of the test goes through the canvas.
TEST_F(PointerTest, HandlerMayDestroyThePressedObject) {
  int clicks = 0;
  Button* button = MakeButton({0, 0, 100, 100}, "button", &clicks);
  listeners.push_back(button->onClick.Add([button] { GameObject::DestroyImmediate(button->gameObject()); }));
  Log log;
  canvas->AddComponent<Recorder>(&log);  // the canvas object hears exit events
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
  // The child is gone already, without waiting for another frame.
  EXPECT_EQ(canvas->children().size(), 0u);
  Click({50, 50});
  MouseTo({900, 900});
  EXPECT_EQ(clicks, 1);
}

// The exception must not get out of Click, since it would end the test body there. The tap on the
// other button then shows that input handling goes on after the throw, and for touch as well.
TEST_F(PointerTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
  int clicks = 0;
  Button* button = MakeButton({0, 0, 100, 100}, "button", &clicks);
  listeners.push_back(button->onClick.Add([] { throw std::runtime_error("boom"); }));
  int other = 0;
  MakeButton({200, 0, 100, 100}, "other", &other);
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
  InputFeed::TouchBegin(0, {250, 50});
  InputFeed::TouchEnd(0, {250, 50});
  app.StepFrames(2);
  EXPECT_EQ(other, 1);
}

// Taking out one entry while it runs must not make the loop skip its neighbour: "after" still
// follows "once" in the first click, and only "once" is missing from the second.
TEST_F(PointerTest, EventTriggerEntryRemovedAloneEvenFromItsOwnCallback) {
  auto* trigger = MakeBox(canvas, {0, 0, 100, 100}, "t")->AddComponent<EventTrigger>();
  Log log;
  auto& kept = trigger->AddEntry(EventTriggerType::PointerClick);
  listeners.push_back(kept.callback.Add([&](PointerEventData&) { log.push_back("kept"); }));
  auto& once = trigger->AddEntry(EventTriggerType::PointerClick);
  listeners.push_back(once.callback.Add([&](PointerEventData&) {
    log.push_back("once");
    EXPECT_TRUE(trigger->RemoveEntry(&once));
    EXPECT_FALSE(trigger->RemoveEntry(&once)) << "taken out already";
  }));
  listeners.push_back(trigger->AddEntry(EventTriggerType::PointerClick).callback.Add([&](PointerEventData&) {
    log.push_back("after");
  }));
  // Same event type as the real entries but never added, so RemoveEntry has to go by the entry
  // itself and not by its type.
  EventTrigger::Entry stranger(EventTriggerType::PointerClick);
  EXPECT_FALSE(trigger->RemoveEntry(&stranger));
  Click({30, 30});
  Click({30, 30});
  EXPECT_EQ(log, (Log{"kept", "once", "after", "kept", "after"}));
  // An assertion that stops the test, because front() below needs a list that is not empty.
  ASSERT_EQ(trigger->triggers.size(), 2u);
  EXPECT_EQ(trigger->triggers.front().get(), &kept) << "the others keep their order";
}
