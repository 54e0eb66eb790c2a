/*
 * Checks the mapping between world, viewport and screen points, the rays through screen points,
 * the choice of the main camera, and the version number that tells when a view has changed. The
 * screen is 800 by 600, which gives the aspect of 4/3 and the centre (400, 300) behind the
 * expected numbers. In screen points, z is the distance along the view from the camera. Most
 * mapping checks go there and back, so both directions must agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/VectorNear.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
class CameraTest : public SteppedAppTest {
 protected:
  CameraTest() : SteppedAppTest(800, 600) {}
  Camera* Make(const char* name, Vector3 pos = {}, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    go->transform()->setEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};
}  // namespace

TEST_F(CameraTest, OrthographicViewMapsToTheScreen) {
  Camera* cam = Make("cam");
  EXPECT_FLOAT_EQ(cam->aspect(), 4.0f / 3.0f);
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 10}), {400, 300, 10}));
  // The view reaches 5 units up and down and 5 * 4/3 to each side, so this point is the lower left
  // corner, screen (0, 0).
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({-5 * 4.0f / 3.0f, -5, 3}), {0, 0, 3}));
  cam->orthographicSize = 10;
  // With a size of 10 the same extent covers only half the way to the edge: x = 400 + 400 / 2 =
  // 600 and y = 300 + 300 / 2 = 450.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({5 * 4.0f / 3.0f, 5, 0}), {600, 450, 0}));
  // Turned a quarter to the left, the camera's right is world up.
  cam->transform()->setEulerAngles({0, 0, 90});
  // The half width is 10 * 4/3, so a point that far up in the world lies on the right edge, x =
  // 800, at middle height.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 10 * 4.0f / 3.0f, 10}), {800, 300, 10}));
}

TEST_F(CameraTest, RotatedOrthographicRoundTrips) {
  // Turned about all three axes, so a wrong order or sign in either direction would break the
  // round trip.
  Camera* cam = Make("cam", {3, 40, -20}, {50, 20, 15});
  cam->orthographicSize = 12;
  const Vector3 screens[] = {{0, 0, 1}, {800, 600, 30}, {123, 456, 7.5f}, {400, 300, 0}};
  for (Vector3 s : screens) EXPECT_TRUE(Near(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s));
  const Vector3 worlds[] = {{0, 0, 0}, {10, -3, 4}, {-7, 50, 12}};
  for (Vector3 w : worlds) EXPECT_TRUE(Near(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w));
  // The screen centre at distance d is d along the view from the camera.
  EXPECT_TRUE(
      Near(cam->ScreenToWorldPoint({400, 300, 5}), cam->transform()->position() + cam->transform()->forward() * 5));
  EXPECT_TRUE(Near(cam->ViewportToWorldPoint({1, 1, 2}), cam->ScreenToWorldPoint({800, 600, 2})));
}

TEST_F(CameraTest, RaysRunAlongTheViewFromTheNearPlane) {
  Camera* cam = Make("cam", {0, 20, -10}, {60, 0, 0});
  Ray ray = cam->ScreenPointToRay({100, 500, 0});
  EXPECT_TRUE(Near(ray.direction, cam->transform()->forward()));
  EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
  // The z of 0 passed for the ray plays no part in where it starts: the origin lies at the near
  // plane's distance.
  EXPECT_TRUE(Near(ray.origin, cam->ScreenToWorldPoint({100, 500, cam->nearClipPlane})));
  // Every point of the ray is on the same screen point.
  Vector3 onRay = cam->WorldToScreenPoint(ray.GetPoint(25));
  EXPECT_NEAR(onRay.x, 100, 1e-2f);
  EXPECT_NEAR(onRay.y, 500, 1e-2f);

  // In perspective the rays spread out from each other, so the direction is no longer compared
  // with forward. What must still hold is that a point on the ray projects back to the same pixel.
  cam->orthographic = false;
  ray = cam->ScreenPointToRay({100, 500, 0});
  onRay = cam->WorldToScreenPoint(ray.GetPoint(25));
  EXPECT_NEAR(onRay.x, 100, 1e-2f);
  EXPECT_NEAR(onRay.y, 500, 1e-2f);
  EXPECT_TRUE(Near(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({700, 50, 9})), {700, 50, 9}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first but left without the tag, so it appears among all cameras and is passed over as
  // main.
  Camera* ui = Make("ui");
  Camera* first = Make("first");
  Camera* second = Make("second");
  first->gameObject()->tag = "MainCamera";
  second->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, first, second}));
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  GameObject::Destroy(second->gameObject());
  // The step lets the destruction take effect. The disabled camera is missing from the list as
  // well, which leaves only the untagged one.
  app.Step();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
}

TEST_F(CameraTest, TheViewVersionChangesWithWhatTheProjectionReads) {
  GameObject* rig = GameObject::Create("rig");
  Camera* cam = Make("cam", {1, 2, -10});
  cam->transform()->SetParent(rig->transform());
  // The changes build on each other, so their order matters: the zoom comes while the camera is
  // orthographic and the field of view after the switch to perspective, so each alters a value in
  // use. Moving the parent changes the view without touching the camera's own transform.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved",
       [&] {
         cam->transform()->setPosition({4, 2, -10});
       }},
      {"turned",
       [&] {
         cam->transform()->setEulerAngles({30, 45, 0});
       }},
      {"itsParentMoved",
       [&] {
         rig->transform()->setPosition({0, 5, 0});
       }},
      {"zoomed", [&] { cam->orthographicSize = 9; }},
      {"perspective", [&] { cam->orthographic = false; }},
      {"fieldOfView", [&] { cam->fieldOfView = 40; }},
      {"screenResized", [&] { app.SetScreenSize(1024, 600); }},
  };
  uint64_t last = cam->viewVersion();
  // Reading the version must not change it, or callers could not use it to detect changes.
  EXPECT_EQ(cam->viewVersion(), last);
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    const uint64_t now = cam->viewVersion();
    EXPECT_NE(now, last);
    EXPECT_EQ(cam->viewVersion(), now);  // still until the next change
    last = now;
  }
  // Another camera, even in the same view, has a number of its own.
  Camera* twin = Make("twin");
  EXPECT_NE(twin->viewVersion(), cam->viewVersion());
}
