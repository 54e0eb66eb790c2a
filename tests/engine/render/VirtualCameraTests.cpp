/*
 * Checks that the main camera copies position, direction and orthographic size from whichever
 * virtual camera is live. The fixture makes one tagged main camera before each test, and Virtual
 * adds competitors with a chosen pose, size and priority. VirtualCamera::live() answers at once
 * from the current priorities and enabled states, while the main camera takes over the values only
 * when the app steps, so camera checks follow a Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/VectorNear.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {

// Moves its object in LateUpdate, as the camera follow does.
struct LateMover : MonoBehaviour {
  // Set by the test after AddComponent returns, and applied in the next frame's LateUpdate.
  Vector3 to;
  void LateUpdate() override { transform()->setPosition(to); }
};

class VirtualCameraTest : public SteppedAppTest {
 protected:
  // The 1000 by 500 screen gives the aspect of 2.0 that the first test expects.
  VirtualCameraTest() : SteppedAppTest(1000, 500) {}
  void SetUp() override {
    GameObject* go = GameObject::Create("main");
    go->tag = "MainCamera";
    cam = go->AddComponent<Camera>();
  }
  VirtualCamera* Virtual(const char* name, Vector3 pos, Vector3 euler, float size, int priority) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    go->transform()->setEulerAngles(euler);
    auto* v = go->AddComponent<VirtualCamera>();
    v->orthographicSize = size;
    v->priority = priority;
    return v;
  }
  Camera* cam = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, MainCameraTakesTheLiveOnesPoseAndSize) {
  VirtualCamera* v = Virtual("village", {33, 40, -25}, {50, 45, 0}, 12, 10);
  EXPECT_FLOAT_EQ(v->aspect(), 2.0f);
  app.Step();
  EXPECT_TRUE(Near(cam->transform()->position(), {33, 40, -25}, 1e-4f));
  EXPECT_TRUE(Near(cam->transform()->forward(), v->transform()->forward(), 1e-4f));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12);

  // Zooming and moving show in the next frame, including a move made in LateUpdate.
  v->orthographicSize = 7.5f;
  v->gameObject()->AddComponent<LateMover>()->to = {20, 40, -10};
  app.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
  EXPECT_TRUE(Near(cam->transform()->position(), {20, 40, -10}, 1e-4f));
}

TEST_F(VirtualCameraTest, HighestPriorityIsLive) {
  VirtualCamera* low = Virtual("low", {1, 0, 0}, {}, 5, 10);
  VirtualCamera* high = Virtual("high", {2, 0, 0}, {}, 6, 20);
  VirtualCamera* tie = Virtual("tie", {3, 0, 0}, {}, 7, 10);
  EXPECT_EQ(VirtualCamera::live(), high);
  app.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6);

  // Priority is read anew, so a change at run time counts: 30 now beats high's 20.
  low->priority = 30;
  app.Step();
  EXPECT_EQ(VirtualCamera::live(), low);
  EXPECT_TRUE(Near(cam->transform()->position(), {1, 0, 0}, 1e-4f));

  // Among equals the one enabled last.
  low->priority = 10;
  high->setEnabled(false);
  EXPECT_EQ(VirtualCamera::live(), tie);
  // Switching low off and on makes it the one enabled last, so it wins the tie at priority 10
  // although it was created before tie.
  low->setEnabled(false);
  low->setEnabled(true);
  EXPECT_EQ(VirtualCamera::live(), low);

  GameObject::Destroy(low->gameObject());
  app.Step();
  EXPECT_EQ(VirtualCamera::live(), tie);
  // The size is checked only after one more frame, in which tie is live from the start.
  app.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);

  // With no virtual camera the main camera is left where it was.
  tie->gameObject()->SetActive(false);
  app.Step();
  EXPECT_EQ(VirtualCamera::live(), nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
}
