// The battle cameras: pan by the moving finger, pinch-zoom within the size
// range, the follow step with its clamps, and the mouse standing in for
// touches in the window.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/camera/WarZoneCameraController.h"
#include "game/battle/camera/WarzoneTargetController.h"
#include "game/village/camera/CameraData.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::InputFeed;
using engine::Vector3;

constexpr float kFrame = 1.0f / 64;  // exact in binary

// Runs the two camera controllers against one shared settings asset in a 1280 x 720 window. A test
// makes its camera with MakeDirect or MakeTarget, feeds input through InputFeed, and steps one
// frame before it reads a result, because the controllers act on the input during the step. The
// window is as wide as screenWidthReference, so pan distances here carry no screen scaling.
class BattleCameraTest : public SteppedAppTest {
 protected:
  BattleCameraTest() : SteppedAppTest(1280, 720) {}

  void SetUp() override {
    data = engine::AssetDatabase::Current().Create<InVillage::CameraData>("BattleCamera");
    data->moveSpeed = 2;  // x 1280 / 1280
    // Times a 1/64 s frame this is 1, so a pixel of finger spread changes the wanted size by one
    // unit.
    data->zoomSpeed = 64;
    // Times a 1/64 s frame this is 0.25: the size covers a quarter of the remaining distance per
    // frame.
    data->zoomLerpSpeed = 16;
    data->cameraZMoveMultiplier = 1.5f;
    data->border = {30, 30};
    data->maxOrthographicSize = 20;
    data->minOrthographicSize = 5;
    data->screenWidthReference = 1280;
  }

  // Builds a camera that the controller moves itself. Input must come after this returns, since
  // the step at its end is what starts the controller.
  WarZone::WarZoneCameraController* MakeDirect(Vector3 at, float size) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // Kept inactive while the fields are filled in, so the controller does not wake without its
    // data and clamps.
    go->SetActive(false);
    go->transform()->setPosition(at);
    camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = size;
    auto* c = go->AddComponent<WarZone::WarZoneCameraController>();
    c->data = data;
    // Wide enough that the pans in these tests stay inside; the follow test narrows the x range
    // afterwards.
    c->_clampXMin = c->_clampZMin = -100;
    c->_clampXMax = c->_clampZMax = 100;
    go->SetActive(true);
    app.Step(kFrame);  // started
    return c;
  }

  // Builds the other kind of rig, where the controller moves a follow target and zooms a virtual
  // camera. The target hangs under a parent because its bounds and its z are checked in local
  // space.
  WarZone::WarzoneTargetController* MakeTarget(Vector3 localAt, float size) {
    auto* rig = engine::GameObject::Create("rig");
    auto* go = engine::GameObject::Create("follow target", rig->transform());
    go->SetActive(false);
    go->transform()->setLocalPosition(localAt);
    virtualCamera = go->AddComponent<engine::VirtualCamera>();
    virtualCamera->orthographicSize = size;
    auto* c = go->AddComponent<WarZone::WarzoneTargetController>();
    c->data = data;
    c->virtualCamera = virtualCamera;
    go->SetActive(true);
    app.Step(kFrame);
    return c;
  }

  // The pan target for a finger movement of `d` pixels from `from`.
  Vector3 Panned(Vector3 from, engine::Vector2 d) const {
    // moveSpeed 2 times the width ratio 1280 / 1280; it must change along with either value in
    // SetUp.
    const float k = 2;
    // The minus signs move the view against the finger, as if the ground were dragged. Vertical
    // movement goes to z with the extra 1.5 of cameraZMoveMultiplier. For d = (20, -10) the target
    // shifts by x -2.36 and z +1.77, so (10, 30, -5) becomes (7.64, 30, -3.23).
    return {from.x + d.x * -0.059f * k, from.y, from.z + d.y * -0.059f * 1.5f * k};
  }

  InVillage::CameraData* data = nullptr;
  engine::Camera* camera = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;
};

TEST_F(BattleCameraTest, OneMovingFingerPansAndAStillOneDoesNot) {
  auto* c = MakeDirect({10, 30, -5}, 20);
  InputFeed::TouchBegin(0, {400, 300});
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), Vector3(10, 30, -5))) << "a touch that begins does not move";

  InputFeed::TouchMove(0, {420, 290});
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), Panned({10, 30, -5}, {20, -10}), 1e-4f));
  // Compared exactly: neither the pan nor the follow may touch y, not even by rounding.
  EXPECT_EQ(camera->transform()->position().y, 30) << "the height stays";
}

TEST_F(BattleCameraTest, TwoFingersPanByTheSecondAndZoomInTheSameFrame) {
  auto* c = MakeDirect({0, 30, 0}, 10);
  InputFeed::TouchBegin(0, {400, 300});
  InputFeed::TouchBegin(1, {600, 300});
  app.Step(kFrame);
  // The expected pan is measured from where the camera stands just before the finger moves.
  const Vector3 before = camera->transform()->position();
  InputFeed::TouchMove(1, {640, 300});  // spreading: 200 -> 240 pixels apart
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), Panned(before, {40, 0}), 1e-4f));
  // Wanted 10 - 40 x 1/64 x 64 = -30, held at 5; eased by 1/64 x 16.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10 + (5 - 10) * 0.25f);
}

TEST_F(BattleCameraTest, APinchNeverLeavesTheSizeRangeOnEitherCamera) {
  data->zoomLerpSpeed = 1000;  // no easing: each frame lands on the wanted size
  auto* direct = MakeDirect({0, 30, 0}, 12);
  // Both cameras live in the same scene and hear the same touches, so one pinch tests both
  // controllers.
  MakeTarget({0, 0, 0}, 12);
  const auto sizes = [&] { return std::pair{camera->orthographicSize, virtualCamera->orthographicSize}; };

  struct Case {
    const char* name;
    float finger1X;  // finger 0 stays at x 100
    float expected;
  };
  float x = 900;
  InputFeed::TouchBegin(0, {100, 300});
  InputFeed::TouchBegin(1, {x, 300});
  app.Step(kFrame);
  // The cases share one unbroken touch, so their order matters. Closing from x 900 to 110 cuts the
  // gap from 800 to 10 pixels and asks for 790 more size, held at 20. Spreading then starts from
  // that state: the gap grows from 10 to 1170 and the size is held at 5.
  for (const Case& c : {Case{"closing fast", 110, 20}, Case{"spreading fast", 1270, 5}}) {
    for (int i = 0; i < 6; ++i) {
      x = (i % 2 == 0) ? c.finger1X : (c.finger1X + x) / 2;
      InputFeed::TouchMove(1, {x, 300});
      app.Step(kFrame);
      const auto [d, t] = sizes();
      EXPECT_GE(d, data->minOrthographicSize) << c.name;
      EXPECT_LE(d, data->maxOrthographicSize) << c.name;
      EXPECT_GE(t, data->minOrthographicSize) << c.name;
      EXPECT_LE(t, data->maxOrthographicSize) << c.name;
    }
    EXPECT_FLOAT_EQ(sizes().first, c.expected) << c.name;
    EXPECT_FLOAT_EQ(sizes().second, c.expected) << c.name;
  }
  // The last case left the camera at the minimum size, which is the zero end of the ratio.
  EXPECT_FLOAT_EQ(direct->CameraSizeRatio(), 0);
}

TEST_F(BattleCameraTest, TheFollowEasesTowardThePanAndKeepsTheCameraInItsBounds) {
  // Size 20 is the maximum, where the follow is at its fastest; zoomed further in, the step below
  // would be smaller.
  auto* c = MakeDirect({0, 30, 0}, 20);
  c->_clampXMin = -3;
  c->_clampXMax = 3;
  InputFeed::TouchBegin(0, {400, 300});
  app.Step(kFrame);
  InputFeed::TouchMove(0, {380, 300});  // target x + 20 x 0.059 x 2 = 2.36
  app.Step(kFrame);
  // Fully zoomed out: t = 1 x 1/64 x 2 of the way each frame.
  EXPECT_NEAR(camera->transform()->position().x, 2.36f / 32, 1e-4f);
  // The remaining distance shrinks by 31/32 per frame, so after 400 frames less than 0.00001 of
  // the 2.36 is left.
  for (int i = 0; i < 400; ++i) app.Step(kFrame);
  EXPECT_NEAR(camera->transform()->position().x, 2.36f, 1e-3f);

  // Another 380 pixels to the left asks for 44.84 more in x, while the clamp ends at 3.
  InputFeed::TouchMove(0, {0, 300});  // far past the clamp
  app.Step(kFrame);
  for (int i = 0; i < 400; ++i) app.Step(kFrame);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 3);
}

TEST_F(BattleCameraTest, TheTargetsLocalZIsMinus25AfterEveryFollowStepAndItStaysInTheBorder) {
  // The size is twice 2.33, which makes h below come out as 2.
  auto* c = MakeTarget({0, 0, 7}, 4.66f);
  EXPECT_FLOAT_EQ(c->transform()->localPosition().z, -25);
  const float h = 4.66f / 2.33f;
  // The visible area shrinks the room inside the border, so the limits depend on size and aspect.
  // At 16:9, w is about 3.05.
  const float w = 2 * h * virtualCamera->aspect() / 2.33f;
  // Far outside in x and y and off in z, to show that one step without input corrects the three
  // together.
  c->transform()->setLocalPosition({500, -500, 3});
  app.Step(kFrame);
  // With the border at 30, x 500 comes back to 30 - w, about 26.95, and y -500 comes back to 2 -
  // 30 = -28.
  EXPECT_TRUE(Near(c->transform()->localPosition(), Vector3(30 - w, h - 30, -25), 1e-4f));
}

TEST_F(BattleCameraTest, InTheWindowALeftDragOffTheInterfacePansAndTheWheelZooms) {
  auto* c = MakeDirect({0, 30, 0}, 10);
  InputFeed::MouseMove({500, 300});
  InputFeed::MouseButton(0, true);
  // The press gets a frame of its own, like a touch that begins; movement counts from the next
  // frame.
  app.Step(kFrame);
  const Vector3 before = camera->transform()->position();
  InputFeed::MouseMove({530, 310});
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), Panned(before, {30, 10}), 1e-4f));
  const Vector3 afterDrag = c->TargetPosition();
  InputFeed::MouseButton(0, false);
  // The pointer moves in the same frame as the release, so the test also covers a drag's last
  // movement.
  InputFeed::MouseMove({700, 400});
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), afterDrag)) << "a released button moves nothing";

  InputFeed::Scroll({0, 1});  // forward: in
  app.Step(kFrame);
  EXPECT_LT(camera->orthographicSize, 10);
  const float zoomedIn = camera->orthographicSize;
  // Two notches back against one forward, so the size must end above the zoomed-in value.
  InputFeed::Scroll({0, -2});
  app.Step(kFrame);
  EXPECT_GT(camera->orthographicSize, zoomedIn);

  // A drag that begins on the interface leaves the camera alone.
  engine::GameObject* canvas = engine::ui::CreateUIObject("TestCanvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* panel = engine::ui::CreateUIObject("Panel", canvas->transform());
  auto* rect = static_cast<engine::ui::RectTransform*>(panel->transform());
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({0, 0});
  rect->setSizeDelta({100, 100});
  // Anchored to the corner at zero, so the pointer at (100, 100) lands on the panel.
  rect->setAnchoredPosition({100, 100});
  panel->AddComponent<engine::ui::Image>();
  InputFeed::MouseMove({100, 100});
  // Lets the new panel and the pointer's jump take effect before the resting target is read.
  app.Step(kFrame);
  const Vector3 resting = c->TargetPosition();
  InputFeed::MouseButton(0, true);
  app.Step(kFrame);
  // This ends well off the panel: what decides is where the press began, not where the pointer is
  // now.
  InputFeed::MouseMove({300, 200});
  app.Step(kFrame);
  EXPECT_TRUE(Near(c->TargetPosition(), resting));
}

TEST_F(BattleCameraTest, AHeldCameraNeitherPansNorZoomsNorFollows) {
  auto* c = MakeDirect({1, 30, 2}, 10);
  c->SetCanCameraMove(false);
  InputFeed::TouchBegin(0, {400, 300});
  InputFeed::TouchBegin(1, {600, 300});
  app.Step(kFrame);
  // Unheld, this would both pan, by (100, -100) pixels, and zoom in, as the gap grows from 200 to
  // about 316 pixels.
  InputFeed::TouchMove(1, {700, 200});
  app.Step(kFrame);
  EXPECT_TRUE(Near(camera->transform()->position(), Vector3(1, 30, 2)));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
}

}  // namespace
