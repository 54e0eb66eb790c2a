/*
 * Feeds mouse, key and touch events and checks what game code reads back, one frame at a time.
 * InputFeed queues the events, and the next app.Step() turns them into the state that Input
 * reports until the step after it. Down, up and scroll values last a single frame, while held
 * buttons, held keys and the mouse position carry over. A touch is followed by its finger id and
 * is shown as ended for one frame before it leaves the list.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
class InputTest : public SteppedAppTest {};
}  // namespace

TEST_F(InputTest, MouseButtonDownHeldUpAcrossFrames) {
  InputFeed::MouseButton(0, true);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "fed input waits for the next frame";
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // No new event arrives, so the down edge disappears while the button stays held.
  app.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  InputFeed::MouseButton(0, false);
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  app.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveDownAndUp) {
  InputFeed::Key(KeyCode::Space, true);
  InputFeed::Key(KeyCode::Space, false);
  InputFeed::MouseButton(1, true);
  InputFeed::MouseButton(1, false);
  app.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  // The key ends the frame released, so code that looks only at the held state would miss this
  // tap. Both edges are kept for the frame, and anyKey follows the held state.
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::anyKey());
  app.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, KeyRepeatAndStrayReleaseChangeNothing) {
  InputFeed::Key(KeyCode::A, false);  // released without a press
  app.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  InputFeed::Key(KeyCode::F5, true);
  app.Step();
  // The key is already held, so another press makes no new down edge.
  InputFeed::Key(KeyCode::F5, true);  // auto-repeat from the window
  app.Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::F5));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
  EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, OutOfRangeButtonsAndKeysAreIgnored) {
  InputFeed::MouseButton(7, true);
  InputFeed::MouseButton(-1, true);
  InputFeed::Key(static_cast<KeyCode>(9999), true);
  InputFeed::Key(KeyCode::None, true);
  app.Step();
  // Reading with a number outside the range answers false, just as feeding one has no effect.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, MousePositionKeepsLastMoveAndScrollSumsPerFrame) {
  InputFeed::MouseMove({10, 20});
  InputFeed::MouseMove({30, 40});
  InputFeed::Scroll({0, 1});
  InputFeed::Scroll({0, 2});
  app.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
  // Scrolling adds up within a frame, 1 + 2 = 3, while of several moves the last one counts.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  app.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, TouchPhasesAndDeltasAcrossFrames) {
  InputFeed::TouchBegin(3, {100, 100});
  app.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Touches are read by their place in the list, here 0, and not by the finger id, here 3. The
  // result is a copy, so it has to be read again after each step.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

  app.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputFeed::TouchMove(3, {110, 100});
  InputFeed::TouchMove(3, {120, 105});
  app.Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(120, 105));
  // The delta spans the whole frame: from (100, 100) to (120, 105), not just the last of the two
  // moves.
  EXPECT_EQ(t.deltaPosition, Vector2(20, 5));

  InputFeed::TouchEnd(3, {125, 105});
  app.Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  // The end event carries a position too, and its last 5 units still count as movement.
  EXPECT_EQ(t.deltaPosition, Vector2(5, 0));

  app.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::exception);
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
  InputFeed::TouchBegin(1, {5, 5});
  InputFeed::TouchEnd(1, {6, 5});
  app.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A touch shows one phase per frame, so the end is held back until this step. Otherwise the game
  // would never see the touch begin.
  app.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 5));
  app.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApartAndStrayEventsIgnored) {
  InputFeed::TouchMove(9, {1, 1});  // never began
  InputFeed::TouchEnd(8, {1, 1});
  InputFeed::TouchBegin(0, {10, 10});
  InputFeed::TouchBegin(1, {50, 50});
  app.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  InputFeed::TouchEnd(0, {10, 10});
  InputFeed::TouchMove(1, {60, 50});
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  app.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger 1 has moved from index 1 to index 0 now that finger 0 is gone, so a finger must be
  // followed by its id.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(InputIsolation, EachApplicationStartsClean) {
  {
    // Declared before the application, which is given its address, so that the clock is destroyed
    // last.
    ManualClock clock;
    Application app{ApplicationSettings{&clock}};
    InputFeed::Key(KeyCode::Return, true);
    InputFeed::TouchBegin(0, {1, 1});
    app.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
  }
  // The first application was destroyed at the end of the block with a key held and a touch still
  // down. Neither may show up in the second.
  ManualClock clock;
  Application app{ApplicationSettings{&clock}};
  app.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  EXPECT_EQ(Input::touchCount(), 0);
}
