/*
 * Steps the application in small fixed frames and compares the camera's rotation with the one it
 * had when the shake controller awoke. Shakes start from a bus event, the T key or a direct call,
 * run for the 0.3 s set in the fixture, and are counted by the controller until they end. The
 * tests step to moments on either side of that end, and also remove the controller or the camera
 * midway. The last test does without the fixture and checks how the settings asset is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/camera/CameraShakeController.h"
#include "game/core/camera/CameraShakeData.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "tests/support/SteppedAppTest.h"

using Core::CameraShakeController;
using Core::CameraShakeData;
using engine::Quaternion;

namespace {

// 1/64 is exact in binary, so adding up many frames brings in no rounding drift.
constexpr float kFrame = 1.0f / 64;

class CameraShakeTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    camera = engine::GameObject::Create("Camera");
    // Set before the controller awakes, because the rotation held at that moment is the one it
    // restores later.
    camera->transform()->setRotation(start);
    data = engine::AssetDatabase::Current().Create<CameraShakeData>("shake");
    // The waits in the tests rest on this: 0.25 s is still inside a shake, and a further 0.1 s is
    // past its end.
    data->duration = 0.3f;
    data->strength = 3;
    data->vibrato = 10;
    data->randomness = 90;
    // Authored before it awakes, as a scene would.
    auto* go = engine::GameObject::Create("Shaker");
    go->SetActive(false);
    controller = go->AddComponent<CameraShakeController>();
    controller->data = data;
    controller->cameraTransform = camera->transform();
    go->SetActive(true);
  }

  static void PublishShake() { Events::EventBusProvider::Instance().Publish(Events::CameraShakeEvent{}); }
  float AngleFromStart() const { return Quaternion::Angle(camera->transform()->rotation(), start); }
  // The largest turn away from `from` over the next `seconds`.
  float LargestTurn(Quaternion from, double seconds) {
    // A shake swings to and fro, so a single reading could fall near zero. Sampling after each
    // frame and keeping the maximum avoids that. The loop ends only because Step moves the clock
    // forward.
    float most = 0;
    const double end = clock.RealSeconds() + seconds;
    while (clock.RealSeconds() < end) {
      app.Step(kFrame);
      most = std::max(most, Quaternion::Angle(camera->transform()->rotation(), from));
    }
    return most;
  }
  const Quaternion start = Quaternion::Euler({30, 0, 0});
  engine::GameObject* camera = nullptr;
  CameraShakeData* data = nullptr;
  CameraShakeController* controller = nullptr;
};

TEST_F(CameraShakeTest, AShakeMovesTheCameraAndPutsBackTheRotationItHadWhenTheComponentAwoke) {
  // Something else turns the camera after the controller took its rotation.
  camera->transform()->setRotation(Quaternion::Euler({0, 45, 0}));
  // The camera now stands at 45 degrees of yaw, but the shake must end on `start`, the rotation
  // from awakening, and not on the one it began from.
  PublishShake();
  EXPECT_EQ(controller->activeShakes(), 1u);
  EXPECT_GT(LargestTurn(Quaternion::Euler({0, 45, 0}), 0.25), 0.5f);
  app.StepFor(0.1, kFrame);
  EXPECT_EQ(controller->activeShakes(), 0u);
  EXPECT_EQ(camera->transform()->rotation(), start);
}

// The first shake runs from 0 to 0.3 s and the second from 0.1 to 0.4 s. The checks at 0.35 and
// 0.45 s therefore see one and then none.
TEST_F(CameraShakeTest, OverlappingShakesEachRestoreTheStartRotation) {
  PublishShake();
  app.StepFor(0.1, kFrame);
  PublishShake();
  EXPECT_EQ(controller->activeShakes(), 2u);
  app.StepFor(0.25, kFrame);
  EXPECT_EQ(controller->activeShakes(), 1u);
  app.StepFor(0.1, kFrame);
  EXPECT_EQ(controller->activeShakes(), 0u);
  EXPECT_EQ(camera->transform()->rotation(), start);
}

TEST_F(CameraShakeTest, AShakeOfStrengthZeroLeavesTheCameraStill) {
  data->strength = 0;
  controller->ShakeTest();
  // A small tolerance replaces exact equality, since an angle computed from floats may not come
  // out as zero.
  EXPECT_LT(LargestTurn(start, 0.25), 1e-3f);
  app.StepFor(0.1, kFrame);
  EXPECT_EQ(controller->activeShakes(), 0u);
  EXPECT_EQ(camera->transform()->rotation(), start);
}

TEST_F(CameraShakeTest, TheTKeyShakesOnlyWhileTheComponentIsEnabled) {
  engine::InputFeed::Key(engine::KeyCode::T, true);
  app.Step(kFrame);
  engine::InputFeed::Key(engine::KeyCode::T, false);
  app.Step(kFrame);
  // One press counts once: neither the release nor the frame after it starts another shake.
  EXPECT_EQ(controller->activeShakes(), 1u);
  // Lets that shake run out, so the zero expected below can only mean that nothing new began.
  app.StepFor(0.5, kFrame);

  controller->setEnabled(false);
  engine::InputFeed::Key(engine::KeyCode::T, true);
  app.Step(kFrame);
  PublishShake();
  EXPECT_EQ(controller->activeShakes(), 0u) << "neither the key nor the event reaches a disabled controller";
  // The key is released before enabling, so the single shake counted at the end comes from the
  // event.
  engine::InputFeed::Key(engine::KeyCode::T, false);
  controller->setEnabled(true);
  PublishShake();
  EXPECT_EQ(controller->activeShakes(), 1u);
}

TEST_F(CameraShakeTest, DestroyingTheComponentMidShakeEndsItsShakesAndPutsTheCameraBack) {
  PublishShake();
  PublishShake();
  app.StepFor(0.1, kFrame);
  // The camera must really be turned at this point, or finding it at `start` afterwards would
  // prove nothing.
  ASSERT_GT(AngleFromStart(), 0.0f);
  engine::GameObject::Destroy(controller->gameObject());
  app.Step(kFrame);
  EXPECT_EQ(camera->transform()->rotation(), start);
  camera->transform()->setRotation(Quaternion::Euler({0, 90, 0}));
  // No tween of the dead component touches the camera any more.
  app.StepFor(0.5, kFrame);
  EXPECT_EQ(camera->transform()->rotation(), Quaternion::Euler({0, 90, 0}));
  PublishShake();
  EXPECT_EQ(camera->transform()->rotation(), Quaternion::Euler({0, 90, 0}));
}

TEST_F(CameraShakeTest, ACameraDestroyedMidShakeEndsTheShakeQuietly) {
  PublishShake();
  app.StepFor(0.1, kFrame);
  engine::GameObject::Destroy(camera);
  app.StepFor(0.5, kFrame);
  EXPECT_EQ(controller->activeShakes(), 0u);
  // With its camera gone, the controller still receives the event but must not begin a shake.
  PublishShake();
  EXPECT_EQ(controller->activeShakes(), 0u);
}

TEST(CameraShakeData, ReadsItsEaseByNameAndRefusesAnUnknownOne) {
  // There is no fixture here, so the test resets the engine state and builds its own clock and
  // application before loading anything.
  engine::ProcessState::ResetForTests();
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
  Core::RegisterCoreAssetTypes();
  auto* authored = engine::Resources::Load<CameraShakeData>("Settings/CameraShakeData");
  ASSERT_NE(authored, nullptr);
  EXPECT_EQ(authored->ease, engine::tween::Ease::OutQuad);
  EXPECT_GT(authored->duration, 0.0f);
  EXPECT_GT(authored->vibrato, 0);

  auto& db = engine::AssetDatabase::Current();
  // An unknown ease name must throw, not fall back to some default curve.
  EXPECT_THROW(db.LoadInline(engine::Json{{"$type", "CameraShakeData"}, {"ease", "Wobbly"}}, "test"),
               engine::ParseError);
  // Puts the data path back so that later tests don't read from the source tree.
  engine::Paths::Reset();
}

}  // namespace
