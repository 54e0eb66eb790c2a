/*
 * Tests the way from raw input to a moved view: gestures read the input feed and send move and
 * zoom requests through the MapInputAction hub, and a camera controller or a target controller
 * answers them. CameraTest holds the hub, the camera data and a helper that wires a controller,
 * and the target and gesture fixtures build on it. Controllers are put together on an inactive
 * object and activated only when data and hub are set. Pans show in the view after a frame, while
 * a zoom changes the size during the request itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/village/camera/CameraController.h"
#include "game/village/camera/CameraData.h"
#include "game/village/camera/CameraGestureInput.h"
#include "game/village/camera/TargetController.h"
#include "game/village/hubs/MapInputAction.h"
#include "tests/game/village/VillageFixture.h"

using engine::Vector3;
using InVillage::CameraData;

namespace {

// With a speed of 8 a frame eases by 8/64 = 1/8, so the expected positions come out as exact
// fractions.
constexpr float kFrame = 1.0f / 64;  // exact in binary

class CameraTest : public VillageFixture {
 protected:
  void SetUp() override {
    VillageFixture::SetUp();
    // The screen is as wide as screenWidthReference below, so the adjusted speeds equal the raw
    // ones unless a test changes the screen.
    app.SetScreenSize(1280, 720);
    data = engine::AssetDatabase::Current().Create<CameraData>("Camera");
    data->moveSpeed = 8;
    data->zoomSpeed = 640;
    data->zoomLerpSpeed = 8;
    data->cameraZMoveMultiplier = 2;
    data->border = {20, 20};
    data->maxOrthographicSize = 24;
    data->minOrthographicSize = 6;
    data->screenWidthReference = 1280;
  }

  // A main camera at `at` with its controller wired to the hub, started.
  InVillage::CameraController* MakeCameraController(Vector3 at, float size) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->setPosition(at);
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = size;
    auto* go = engine::GameObject::Create("CameraController");
    // Inactive until data, ranges and hub are set: a component enabled earlier would start without
    // them.
    go->SetActive(false);
    auto* c = go->AddComponent<InVillage::CameraController>();
    c->data = data;
    // Ranges wide enough to stay out of the way; the clamping test narrows them itself.
    c->_clampXMin = c->_clampZMin = -100;
    c->_clampXMax = c->_clampZMax = 100;
    c->Construct(&hub);
    go->SetActive(true);
    // One frame lets the controller start and take the camera's position as its first target.
    app.Step(kFrame);
    return c;
  }

  CameraData* data = nullptr;
  engine::Camera* camera = nullptr;
  InVillage::MapInputAction hub;
};

TEST_F(CameraTest, AdjustedSpeedsFollowTheScreenWidth) {
  EXPECT_FLOAT_EQ(data->AdjustMoveSpeed(), 8);
  EXPECT_FLOAT_EQ(data->AdjustZoomSpeed(), 640);
  // Twice the reference width doubles both speeds, 8 to 16 and 640 to 1280.
  app.SetScreenSize(2560, 720);
  EXPECT_FLOAT_EQ(data->AdjustMoveSpeed(), 16);
  EXPECT_FLOAT_EQ(data->AdjustZoomSpeed(), 1280);
}

TEST_F(CameraTest, TheAuthoredVillageCameraLoads) {
  // Checks only how the authored values relate, so they can be tuned as long as the size range is
  // not empty and speed and border stay positive.
  auto& authored = Load<CameraData>(InVillage::VillageDataPaths::VillageCameraDataPath);
  EXPECT_LT(authored.MinOrthographicSize(), authored.MaxOrthographicSize());
  EXPECT_GT(authored.AdjustMoveSpeed(), 0.0f);
  EXPECT_GT(authored.Border().x, 0.0f);
}

TEST_F(CameraTest, WithoutRequestsTheCameraStaysWhereItStarted) {
  auto* c = MakeCameraController({10, 30, -5}, 24);
  app.StepFrames(10, kFrame);
  EXPECT_EQ(camera->transform()->position(), (Vector3{10, 30, -5}));
  EXPECT_EQ(c->TargetPosition(), (Vector3{10, 30, -5}));
}

TEST_F(CameraTest, PanEasesFasterWhenZoomedOut) {
  // t = frame x AdjustMoveSpeed x size / max: 1/8 at the widest view, 1/16 at half of it.
  struct Case {
    float size;
    float movedInOneFrame;
  };
  for (const Case& k : {Case{24, 1.0f}, Case{12, 0.5f}}) {
    // Only the camera is destroyed at the end of a round. The controller of the round before still
    // exists, and without this it would answer the next request too.
    hub.OnMoveCamera.Clear();
    hub.OnZoomCamera.Clear();
    MakeCameraController({0, 30, 0}, k.size);
    // The view moves against the drag: -1 * 8 gives 8 to the right and -0.5 * 8 * 2 gives 8
    // forward. One frame covers 1/8 of that at size 24, which is 1, and 1/16 at size 12, which is
    // 0.5.
    hub.OnMoveCamera.Invoke(-1.0f, -0.5f);  // target 8 to the right and 8 forward (multiplier 2)
    app.Step(kFrame);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, k.movedInOneFrame) << k.size;
    EXPECT_FLOAT_EQ(camera->transform()->position().z, k.movedInOneFrame) << k.size;
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 30);
    // Removed at once, so that the next round finds just one object tagged MainCamera.
    engine::GameObject::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, ZoomStaysInsideTheSizeRangeAndEasesAFractionPerRequest) {
  MakeCameraController({0, 30, 0}, 10);
  // The size moves during the request, with no frame in between: 10 + 14 * 0.125 = 11.75.
  hub.OnZoomCamera.Invoke(1e6f);  // wanted clamps to 24; t = 8/64
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10 + (24 - 10) * 0.125f);
  // Each request covers an eighth of what is left, so the size closes in on the limit without
  // passing it. Hence a bound on both sides instead of an equality.
  for (int i = 0; i < 200; ++i) hub.OnZoomCamera.Invoke(1e6f);
  EXPECT_LE(camera->orthographicSize, 24.0f);
  EXPECT_GT(camera->orthographicSize, 23.9f);
  for (int i = 0; i < 400; ++i) hub.OnZoomCamera.Invoke(-1e6f);
  EXPECT_GE(camera->orthographicSize, 6.0f);
  EXPECT_LT(camera->orthographicSize, 6.1f);
}

TEST_F(CameraTest, CameraIsClampedToItsRanges) {
  auto* c = MakeCameraController({0, 30, 0}, 24);
  // Set after the controller has started, so the ranges have to be read while it moves and not
  // once at the start.
  c->_clampXMin = -2;
  c->_clampXMax = 3;
  c->_clampZMin = -1;
  c->_clampZMax = 1;
  // Unclamped, the target would lie at x 800 and z -1600. The camera stops at 3 and -1 and keeps
  // its height.
  hub.OnMoveCamera.Invoke(-100.0f, 100.0f);
  app.StepFrames(30, kFrame);
  EXPECT_EQ(camera->transform()->position(), (Vector3{3, 30, -1}));
}

TEST_F(CameraTest, MovesFollowOnlyWhileTheLastHoldValueIsFree) {
  auto* c = MakeCameraController({0, 30, 0}, 24);
  EXPECT_TRUE(c->InputFree());  // free at start
  const Vector3 start = c->TargetPosition();
  // The value says whether the input is free: false blocks the moves that follow, and they are
  // dropped instead of kept for later.
  hub.OnHoldInput.Invoke(false);
  hub.OnMoveCamera.Invoke(-1.0f, -0.5f);
  app.StepFrames(5, kFrame);
  EXPECT_EQ(c->TargetPosition(), start);
  EXPECT_EQ(camera->transform()->position(), start);
  hub.OnHoldInput.Invoke(true);
  hub.OnMoveCamera.Invoke(-1.0f, -0.5f);
  // The target moves during the request, so no frame is needed to see that the move was accepted.
  EXPECT_NE(c->TargetPosition(), start);
}

TEST_F(CameraTest, DisabledControllerNoLongerListens) {
  auto* c = MakeCameraController({0, 30, 0}, 24);
  c->setEnabled(false);
  EXPECT_TRUE(hub.OnMoveCamera.empty());
  EXPECT_TRUE(hub.OnZoomCamera.empty());
  EXPECT_TRUE(hub.OnHoldInput.empty());
}

// A target that carries a virtual camera and moves in the local space of its root. The lens size
// decides how much of the border is left to move in.
class TargetTest : public CameraTest {
 protected:
  InVillage::TargetController* MakeTarget(Vector3 local, float lensSize) {
    auto* root = engine::GameObject::Create("CameraRoot");
    auto* go = engine::GameObject::Create("Target", root->transform());
    go->transform()->setLocalPosition(local);
    // Inactive while it is wired, for the same reason as the camera controller.
    go->SetActive(false);
    vcam = go->AddComponent<engine::VirtualCamera>();
    vcam->orthographicSize = lensSize;
    auto* t = go->AddComponent<InVillage::TargetController>();
    t->data = data;
    t->virtualCamera = vcam;
    t->Construct(&hub);
    go->SetActive(true);
    app.Step(kFrame);
    return t;
  }
  engine::VirtualCamera* vcam = nullptr;
};

TEST_F(TargetTest, TargetKeepsInsideTheBorderThatTheLensLeaves) {
  // h = 23.3 / 2.33 = 10, w = 2 h aspect / 2.33; x within [w - 20, 20 - w], y within [h - 20, 20 - h].
  auto* t = MakeTarget({0, 0, 3}, 23.3f);
  const float h = 23.3f / 2.33f;
  // w is about 15.26 here, so x may go up to about 4.74; the request below asks for far more.
  const float w = 2 * h * (1280.0f / 720.0f) / 2.33f;
  EXPECT_FLOAT_EQ(t->transform()->localPosition().z, -25) << "z is fixed after every frame";
  hub.OnMoveCamera.Invoke(-100.0f, 0.0f);
  app.StepFrames(60, kFrame);
  EXPECT_NEAR(t->transform()->localPosition().x, 20 - w, 1e-4f);
  EXPECT_FLOAT_EQ(t->transform()->localPosition().z, -25);
  (void)h;
}

TEST_F(TargetTest, AViewWiderThanTheBorderTakesTheLowerBound) {
  // The range would run from about 10.26 to -10.26. The lower bound wins, so the target goes there
  // from 0 without any request.
  data->border = {5, 20};  // w > 5: the x range is empty
  auto* t = MakeTarget({0, 0, 0}, 23.3f);
  const float w = 2 * (23.3f / 2.33f) * (1280.0f / 720.0f) / 2.33f;
  EXPECT_NEAR(t->transform()->localPosition().x, w - 5, 1e-4f);
}

TEST_F(TargetTest, ZoomWritesTheLensWithinItsRange) {
  MakeTarget({0, 0, 0}, 10);
  // Starts from 10 and eases down to 6. The result is read from the virtual camera's lens, as this
  // test has no main camera.
  for (int i = 0; i < 300; ++i) hub.OnZoomCamera.Invoke(-1e6f);
  EXPECT_GE(vcam->orthographicSize, 6.0f);
  EXPECT_LT(vcam->orthographicSize, 6.1f);
}

// Listens on the hub in place of a controller and records each request, so the tests see exactly
// what the gestures send.
class GestureTest : public CameraTest {
 protected:
  InVillage::CameraGestureInput* MakeGestures() {
    auto* go = engine::GameObject::Create("Gestures");
    auto* g = go->AddComponent<InVillage::CameraGestureInput>();
    g->Construct(&hub);
    listeners.push_back(hub.OnMoveCamera.Add([this](float dx, float dy) { moves.push_back({dx, dy}); }));
    listeners.push_back(hub.OnZoomCamera.Add([this](float d) { zooms.push_back(d); }));
    return g;
  }
  std::vector<engine::Vector2> moves;
  std::vector<float> zooms;
};

TEST_F(GestureTest, ADragBeyondTheDeadZonePansByTheScreenHeightShare) {
  MakeGestures();
  // Position and press are fed before the same frame, so the drag starts at (100, 100).
  engine::InputFeed::MouseMove({100, 100});
  engine::InputFeed::MouseButton(0, true);
  app.Step(kFrame);
  engine::InputFeed::MouseMove({105, 100});  // inside the dead zone
  app.Step(kFrame);
  EXPECT_TRUE(moves.empty());
  // The pan counts from the press and not from the 5 pixels inside the dead zone: 172 - 100 = 72
  // and 136 - 100 = 36. Both are divided by the screen height of 720, also the horizontal one.
  engine::InputFeed::MouseMove({172, 136});
  app.Step(kFrame);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_FLOAT_EQ(moves[0].x, 72.0f / 720);
  EXPECT_FLOAT_EQ(moves[0].y, 36.0f / 720);
  engine::InputFeed::MouseButton(0, false);
  app.Step(kFrame);
  engine::InputFeed::MouseMove({300, 300});
  app.Step(kFrame);
  EXPECT_EQ(moves.size(), 1u) << "no pan after the release";
}

TEST_F(GestureTest, ABlockedPressDoesNotPanAndScrollZooms) {
  auto* g = MakeGestures();
  // The blocker decides by where the press began. The drag to x 400 leaves the blocked part, but
  // the press at 100 was refused and stays so.
  g->panBlocker = [](Vector3 at) { return at.x < 200; };
  engine::InputFeed::MouseMove({100, 100});
  engine::InputFeed::MouseButton(0, true);
  app.Step(kFrame);
  engine::InputFeed::MouseMove({400, 100});
  app.Step(kFrame);
  EXPECT_TRUE(moves.empty());
  // Scrolling up sends a negative amount, which makes the view smaller. The blocked press does not
  // hold it back.
  engine::InputFeed::Scroll({0, 2});
  app.Step(kFrame);
  EXPECT_EQ(zooms, (std::vector<float>{-2.0f}));
}

TEST_F(GestureTest, FingersClosingWidenTheView) {
  MakeGestures();
  engine::InputFeed::TouchBegin(0, {400, 360});
  engine::InputFeed::TouchBegin(1, {800, 360});
  app.Step(kFrame);
  // The gap shrinks from 400 to 328 pixels. The 72 lost, over the height of 720, give a positive
  // request of 0.1, which widens the view.
  engine::InputFeed::TouchMove(0, {436, 360});
  engine::InputFeed::TouchMove(1, {764, 360});
  app.Step(kFrame);
  ASSERT_FALSE(zooms.empty());
  EXPECT_FLOAT_EQ(zooms.back(), 72.0f / 720);
  EXPECT_TRUE(moves.empty());
}

}  // namespace
